#pragma once

#include "runtime/boxed.h"

#include <cstddef>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex
{

/// A service type with the key of a keyed registration. Keys compare by value (boxed values) or by
/// identity (other objects); two absent keys are equal.
struct ServiceKey
{
    ServiceKey(Runtime::Type serviceType, Runtime::ObjectPtr key)
        : ServiceType(serviceType), Key(std::move(key)), _boxedKey(Runtime::AsBoxed(Key))
    {
    }

    const Runtime::Type ServiceType;
    const Runtime::ObjectPtr Key;

    /// Whether `key` equals this key by value, as `Runtime::ObjectEquals` says; this key's boxed form is
    /// looked up once, at construction, so a lookup that compares many keys casts none.
    bool KeyEquals(const Runtime::ObjectPtr& key) const { return Runtime::ObjectEquals(Key, _boxedKey, key); }
    bool operator==(const ServiceKey& other) const
    {
        return ServiceType == other.ServiceType && KeyEquals(other.Key);
    }
    /// "{type full name} - {key}".
    std::string ToString() const;

private:
    const Runtime::IBoxed* _boxedKey;
};

} // namespace Dunmarrow::Corvex
