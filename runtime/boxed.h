#pragma once

#include "runtime/invariant_text.h"
#include "runtime/object_ptr.h"
#include "runtime/type_info.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Runtime
{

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

namespace Detail
{
template <typename T>
concept Boxable = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>;
} // namespace Detail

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
/// The boxed form of `object`; null when it is absent or not a boxed value.
inline const IBoxed* AsBoxed(const ObjectPtr& object)
{
    return dynamic_cast<const IBoxed*>(object.get());
}
/// A hash consistent with `ObjectEquals`.
size_t ObjectHash(const ObjectPtr& object);
/// The text form of an object: a boxed value's text, otherwise the full name of the object's type;
/// empty for an absent object.
std::string ObjectToString(const ObjectPtr& object);

namespace Detail
{
/// Whether `right` is a boxed value of class `leftType` equal to `leftBoxed`; false when `leftBoxed` is
/// null (`leftType` is then not used).
inline bool EqualsBoxed(const IBoxed* leftBoxed, const std::type_info* leftType, const Object* right)
{
    // Only a boxed value equals another object, and only one of its own class, which is then boxed too.
    return leftBoxed != nullptr && right != nullptr && typeid(*right) == *leftType &&
           leftBoxed->Equals(static_cast<const IBoxed&>(*right));
}
} // namespace Detail

/// An object held to be compared by value many times, as a key in a table: `Equals` answers as
/// `ObjectEquals` does, with the object's boxed form and class found once, at construction, so that a
/// comparison takes no cast.
class EquatableObject
{
public:
    explicit EquatableObject(ObjectPtr object)
        : _object(std::move(object)), _boxed(AsBoxed(_object)), _type(ClassOf(_object.get()))
    {
    }

    const ObjectPtr& Get() const { return _object; }
    /// `ObjectEquals(Get(), other)`.
    bool Equals(const ObjectPtr& other) const
    {
        return _object == other || Detail::EqualsBoxed(_boxed, _type, other.get());
    }

private:
    static const std::type_info* ClassOf(const Object* object)
    {
        return object != nullptr ? &typeid(*object) : nullptr;
    }

    ObjectPtr _object;
    const IBoxed* _boxed;
    const std::type_info* _type;
};

} // namespace Runtime
