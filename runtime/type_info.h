#pragma once

#include "runtime/collection_traits.h"
#include "runtime/collections.h"
#include "runtime/object_ptr.h"
#include "runtime/type_description.h"
#include "runtime/type_fwd.h"
#include "runtime/type_registry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Runtime
{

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
    bool IsInstanceOfType(const Object* object) const;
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

private:
    friend class TypeRegistry;
    TypeInfo(uint32_t id, std::string fullName) : _id(id), _fullName(std::move(fullName)) {}
    void Plant(const TypeSeed& seed);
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

namespace Detail
{

template <typename T> bool IsInstance(const Object* object)
{
    if constexpr (std::is_same_v<T, Object>)
    {
        return true;
    }
    else
    {
        return dynamic_cast<const T*>(object) != nullptr;
    }
}

template <typename T> TypeSeed MakeSeed()
{
    TypeSeed seed;
    seed.isValueType = !std::is_polymorphic_v<T>;
    if constexpr (std::is_polymorphic_v<T>)
    {
        seed.isInstance = &IsInstance<T>;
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

/// The identity of `T` (cv-qualifiers and references ignored), registered on first use.
template <typename T> Type TypeOf()
{
    using U = std::remove_cvref_t<T>;
    static const Type s_type = TypeRegistry::Register(typeid(U), Detail::MakeSeed<U>());
    return s_type;
}

} // namespace Runtime
