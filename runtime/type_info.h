#pragma once

#include "runtime/object.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Runtime
{

class TypeInfo;
class IObjectList;

/// A runtime type identity, absent when null. `TypeOf<T>()` always yields the same identity for one
/// type, so identities are compared as pointers.
using Type = const TypeInfo*;

/// A shared reference to any object of the framework; services, configuration values and keys are
/// held this way.
using ObjectPtr = std::shared_ptr<Object>;

/// The five collection shapes a type can have over one element type.
enum class CollectionShape : int32_t
{
    None = 0,
    Enumerable = 1,
    List = 2,
    Collection = 3,
    ReadOnlyList = 4,
    ReadOnlyCollection = 5,
};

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

/// An object that carries a plain value (a number, an enumeration value, a text); its own type is the
/// value's type, which is a value type.
class IBoxed : public Object
{
public:
    virtual Type ValueType() const = 0;
    virtual bool Equals(const IBoxed& other) const = 0;
    virtual size_t Hash() const = 0;
    virtual std::string ToString() const = 0;
};

/// The text of a number as the invariant culture writes it: a point as decimal separator, no digit
/// grouping, the shortest form that reads back to the same value.
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);
template <typename T>
requires std::is_integral_v<T> std::string ToInvariantString(T value)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return value ? "True" : "False";
    }
    else
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
        return std::string(buffer, end);
    }
}

namespace Detail
{

template <typename T>
concept Boxable = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <typename T>
concept Described = requires
{
    typename T::RuntimeType::SelfType;
}
&&std::is_same_v<typename T::RuntimeType::SelfType, T>;

} // namespace Detail

template <typename T> Type TypeOf();

/// A boxed plain value.
template <typename T>
requires Detail::Boxable<T>
class Boxed final : public IBoxed
{
public:
    explicit Boxed(T value) : _value(std::move(value)), _hash(std::hash<T>{}(_value)) {}

    const T& Value() const { return _value; }
    Type ValueType() const override { return TypeOf<T>(); }
    bool Equals(const IBoxed& other) const override
    {
        return typeid(other) == typeid(*this) && static_cast<const Boxed&>(other)._value == _value;
    }
    size_t Hash() const override { return _hash; }
    std::string ToString() const override
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            return _value;
        }
        else if constexpr (std::is_enum_v<T>)
        {
            return ToInvariantString(static_cast<std::underlying_type_t<T>>(_value));
        }
        else
        {
            return ToInvariantString(_value);
        }
    }

private:
    T _value;
    size_t _hash;
};

/// Boxes a plain value; a C string becomes a `std::string`.
template <typename T> ObjectPtr Box(T value)
{
    if constexpr (std::is_convertible_v<T, std::string> && !std::is_same_v<T, std::string>)
    {
        return std::make_shared<Boxed<std::string>>(std::string(value));
    }
    else
    {
        return std::make_shared<Boxed<T>>(std::move(value));
    }
}

/// The value inside a boxed `T`, or null when `object` is absent or holds something else.
template <typename T> const T* Unbox(const ObjectPtr& object)
{
    const auto* boxed = dynamic_cast<const Boxed<T>*>(object.get());
    return boxed != nullptr ? &boxed->Value() : nullptr;
}

/// Value equality of two objects: both absent are equal; boxed values compare by value; any other
/// object is equal only to itself.
bool ObjectEquals(const ObjectPtr& left, const ObjectPtr& right);
/// A hash consistent with `ObjectEquals`.
size_t ObjectHash(const ObjectPtr& object);
/// The text form of an object: a boxed value's text, otherwise the full name of the object's type;
/// empty for an absent object.
std::string ObjectToString(const ObjectPtr& object);

/// A runtime type identity: name, kind, assignability, public constructors and collection shape.
class TypeInfo
{
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The namespace-qualified name with dots: "Dunmarrow.Corvex.Logging.DefaultLogger".
    const std::string& FullName() const { return _fullName; }
    /// Plain value types (numbers, enumerations, structures without virtual members, texts); every
    /// polymorphic class is a reference type.
    bool IsValueType() const { return _isValueType; }
    /// Whether `object` is of this type or derives from it; a boxed value is an instance of its
    /// value's type.
    bool IsInstanceOfType(const Object* object) const { return object != nullptr && _isInstance(object); }
    /// Whether a value of type `other` can be used where this type is expected: the same type, a
    /// declared base of it (transitively), or the root object type for any reference type.
    bool IsAssignableFrom(Type other) const;
    /// The public constructors the class declares, in declaration order.
    const std::vector<ConstructorInfo>& Constructors() const;
    /// The bases the class declares.
    const std::vector<Type>& DeclaredBases() const;
    CollectionShape Shape() const { return _shape; }
    /// The element type of a collection shape, else null.
    Type ElementType() const { return _elementType; }
    /// A small number, unique per type in this process, for tables indexed by type.
    uint32_t Id() const { return _id; }
    /// A new, empty live list of instances of this reference type (null for value types); it
    /// implements every collection shape over this type.
    std::shared_ptr<IObjectList> CreateObjectList() const
    {
        return _createObjectList != nullptr ? _createObjectList() : nullptr;
    }

    /// What `TypeOf<T>` knows about a type before its details are needed.
    struct Seed
    {
        bool isValueType = false;
        bool (*isInstance)(const Object*) = nullptr;
        std::shared_ptr<IObjectList> (*createObjectList)() = nullptr;
        CollectionShape shape = CollectionShape::None;
        Type elementType = nullptr;
        void (*describe)(std::vector<Type>& bases, std::vector<ConstructorInfo>& constructors) = nullptr;
    };

private:
    friend class TypeRegistry;
    TypeInfo(uint32_t id, std::string fullName) : _id(id), _fullName(std::move(fullName)) {}
    void Plant(const Seed& seed);
    void EnsureDescribed() const;

    uint32_t _id;
    std::string _fullName;
    bool _isValueType = false;
    bool (*_isInstance)(const Object*) = nullptr;
    std::shared_ptr<IObjectList> (*_createObjectList)() = nullptr;
    CollectionShape _shape = CollectionShape::None;
    Type _elementType = nullptr;
    void (*_describe)(std::vector<Type>&, std::vector<ConstructorInfo>&) = nullptr;
    mutable std::atomic<bool> _isDescribed = false;
    mutable std::vector<Type> _bases;
    mutable std::vector<ConstructorInfo> _constructors;
};

/// The process-wide table of type identities, indexed by the compiler's type information.
class TypeRegistry
{
public:
    /// The identity of the type `id`, created from `seed` on first use. An identity made earlier for
    /// the same type by `TypeOfInstance` is completed in place, so it stays the same pointer.
    static Type Register(const std::type_info& id, const TypeInfo::Seed& seed);
    /// The identity of the dynamic type `id`, created with only a name when nothing registered it.
    static Type Find(const std::type_info& id);
};

/// The type of the object itself: the value's type for a boxed value, otherwise its dynamic class.
Type TypeOfInstance(const Object& object);

/// The text of a failed conversion: "Unable to cast object of type 'A' to type 'B'.".
std::string CastFailureMessage(const Object& object, Type target);

template <typename T> struct CollectionTraits
{
    static constexpr CollectionShape SHAPE = CollectionShape::None;
};

template <typename T> class IEnumerable;
template <typename T> class ICollection;
template <typename T> class IList;
template <typename T> class IReadOnlyCollection;
template <typename T> class IReadOnlyList;
template <typename T> class ObjectList;

/// The traits of one collection shape over `T`.
template <CollectionShape S, typename T> struct CollectionShapeOf
{
    static constexpr CollectionShape SHAPE = S;
    using Element = T;
};

template <typename T>
struct CollectionTraits<IEnumerable<T>> : CollectionShapeOf<CollectionShape::Enumerable, T>
{
};
template <typename T> struct CollectionTraits<IList<T>> : CollectionShapeOf<CollectionShape::List, T>
{
};
template <typename T>
struct CollectionTraits<ICollection<T>> : CollectionShapeOf<CollectionShape::Collection, T>
{
};
template <typename T>
struct CollectionTraits<IReadOnlyList<T>> : CollectionShapeOf<CollectionShape::ReadOnlyList, T>
{
};
template <typename T>
struct CollectionTraits<IReadOnlyCollection<T>> : CollectionShapeOf<CollectionShape::ReadOnlyCollection, T>
{
};

namespace Detail
{

/// Converts any shared pointer to the common object reference (a cross-cast for interfaces).
template <typename T> ObjectPtr ToObject(const std::shared_ptr<T>& value)
{
    if constexpr (std::is_base_of_v<Object, T>)
    {
        return value;
    }
    else
    {
        return std::dynamic_pointer_cast<Object>(value);
    }
}

template <typename T> std::shared_ptr<T> FromObject(const ObjectPtr& object)
{
    if constexpr (std::is_same_v<T, Object>)
    {
        return object;
    }
    else
    {
        return std::dynamic_pointer_cast<T>(object);
    }
}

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

template <typename T> void Describe(std::vector<Type>& bases, std::vector<ConstructorInfo>& constructors)
{
    if constexpr (Described<T>)
    {
        DescribeFrom(bases, constructors, static_cast<typename T::RuntimeType*>(nullptr));
    }
}

template <typename T> bool IsInstance(const Object* object)
{
    if constexpr (std::is_same_v<T, Object>)
    {
        return true;
    }
    else if constexpr (std::is_polymorphic_v<T>)
    {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    else if constexpr (Boxable<T>)
    {
        return dynamic_cast<const Boxed<T>*>(object) != nullptr;
    }
    else
    {
        return false;
    }
}

template <typename T> TypeInfo::Seed MakeSeed()
{
    TypeInfo::Seed seed;
    seed.isValueType = !std::is_polymorphic_v<T>;
    seed.isInstance = &IsInstance<T>;
    if constexpr (std::is_polymorphic_v<T>)
    {
        seed.createObjectList = []() -> std::shared_ptr<IObjectList>
        { return std::make_shared<ObjectList<T>>(); };
    }
    if constexpr (CollectionTraits<T>::SHAPE != CollectionShape::None)
    {
        seed.shape = CollectionTraits<T>::SHAPE;
        seed.elementType = TypeOf<typename CollectionTraits<T>::Element>();
    }
    seed.describe = &Describe<T>;
    return seed;
}

} // namespace Detail

/// The identity of `T` (cv-qualifiers and references ignored).
template <typename T> Type TypeOf()
{
    using U = std::remove_cvref_t<T>;
    static const Type s_type = TypeRegistry::Register(typeid(U), Detail::MakeSeed<U>());
    return s_type;
}

/// Whether `Impl` declares `Service` among its bases (transitively), so that the container accepts it
/// as an implementation of `Service`.
template <typename Impl, typename Service> constexpr bool DeclaresBase()
{
    return Detail::DeclaresBase<Impl, Service>();
}

} // namespace Runtime

#include "runtime/type_info_collections.h"
