#pragma once

#include "runtime/object.h"

#include <memory>
#include <type_traits>

namespace Runtime
{

/// A shared reference to any object of the framework; services, configuration values and keys are
/// held this way.
using ObjectPtr = std::shared_ptr<Object>;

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

/// The object as a `T`, or null when it is absent or of another type.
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

} // namespace Detail

} // namespace Runtime
