#pragma once

#include "runtime/object_ptr.h"
#include "runtime/type_fwd.h"

#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime
{

/// One public constructor of a class: its parameter types in order and a thunk that builds the object.
struct ConstructorInfo
{
    std::vector<Type> parameterTypes;
    /// Builds the object from one argument per parameter; an empty argument reaches the constructor as
    /// an empty pointer. Whatever the constructor throws passes through.
    ObjectPtr (*invoke)(std::span<const ObjectPtr> arguments) = nullptr;
};

/// The list of base classes and interfaces a class declares for assignability tests.
template <typename... B> struct Bases
{
};

/// One public constructor, named by the service types of its parameters: the constructor is called
/// with a `std::shared_ptr` of each.
template <typename... P> struct Constructor
{
};

/// What a class tells the type identities about itself. Declare it inside the class, next to its
/// constructors, as
///     using RuntimeType = Runtime::TypeDescription<Self, Runtime::Bases<IBase...>,
///     Runtime::Constructor<P...>...>;
/// Bases are checked against the real class hierarchy at compile time; constructors are listed in
/// declaration order and each must exist as a public constructor taking `std::shared_ptr<P>...`.
template <typename Self, typename BaseList = Bases<>, typename... Constructors> struct TypeDescription;

template <typename Self, typename... B, typename... Constructors>
struct TypeDescription<Self, Bases<B...>, Constructors...>
{
    using SelfType = Self;
    using BaseTypes = Bases<B...>;
    using ConstructorTypes = std::tuple<Constructors...>;
};

namespace Detail
{

template <typename T>
concept Described = requires
{
    typename T::RuntimeType::SelfType;
}
&&std::is_same_v<typename T::RuntimeType::SelfType, T>;

template <typename T> struct DeclaredBaseList
{
    using type = Bases<>;
};
template <Described T> struct DeclaredBaseList<T>
{
    using type = typename T::RuntimeType::BaseTypes;
};

template <typename T, typename Target> constexpr bool DeclaresBase();

template <typename Target, typename... B> constexpr bool AnyDeclares(Bases<B...>)
{
    return (DeclaresBase<B, Target>() || ...);
}

template <typename T, typename Target> constexpr bool DeclaresBase()
{
    if constexpr (std::is_same_v<T, Target> || std::is_same_v<Target, Object>)
    {
        return true;
    }
    else
    {
        return AnyDeclares<Target>(typename DeclaredBaseList<T>::type{});
    }
}

template <typename Self, typename... P, size_t... I>
ObjectPtr Construct([[maybe_unused]] std::span<const ObjectPtr> arguments, std::index_sequence<I...>)
{
    return std::make_shared<Self>(FromObject<P>(arguments[I])...);
}

template <typename Self, typename... P> ConstructorInfo MakeConstructor(Constructor<P...>)
{
    static_assert(std::is_base_of_v<Object, Self>, "a constructed class must derive from Runtime::Object");
    static_assert(std::is_constructible_v<Self, std::shared_ptr<P>...>,
                  "the class has no public constructor taking these services");
    return ConstructorInfo{{TypeOf<P>()...}, [](std::span<const ObjectPtr> arguments) -> ObjectPtr {
                               return Construct<Self, P...>(arguments, std::index_sequence_for<P...>{});
                           }};
}

template <typename Self, typename... B, typename... C>
void DescribeFrom(std::vector<Type>& bases, std::vector<ConstructorInfo>& constructors,
                  TypeDescription<Self, Bases<B...>, C...>*)
{
    static_assert((std::is_base_of_v<B, Self> && ...), "a declared base is not a base of the class");
    (bases.push_back(TypeOf<B>()), ...);
    (constructors.push_back(MakeConstructor<Self>(C{})), ...);
}

/// Fills in the bases and constructors `T` declares (nothing for a class without a description).
template <typename T> void Describe(std::vector<Type>& bases, std::vector<ConstructorInfo>& constructors)
{
    if constexpr (Described<T>)
    {
        DescribeFrom(bases, constructors, static_cast<typename T::RuntimeType*>(nullptr));
    }
}

} // namespace Detail

/// Whether `Impl` declares `Service` among its bases (transitively), so that the container accepts it
/// as an implementation of `Service`.
template <typename Impl, typename Service> constexpr bool DeclaresBase()
{
    return Detail::DeclaresBase<Impl, Service>();
}

} // namespace Runtime
