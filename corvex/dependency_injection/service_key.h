#pragma once

#include "runtime/type_info.h"

#include <cstddef>
#include <string>

namespace Dunmarrow::Corvex
{

/// A service type with the key of a keyed registration. Keys compare by value (boxed values) or by
/// identity (other objects); two absent keys are equal.
struct ServiceKey
{
    Runtime::Type ServiceType = nullptr;
    Runtime::ObjectPtr Key;

    bool operator==(const ServiceKey& other) const
    {
        return ServiceType == other.ServiceType && Runtime::ObjectEquals(Key, other.Key);
    }
    /// "{type full name} - {key}".
    std::string ToString() const;
};

struct ServiceKeyHash
{
    size_t operator()(const ServiceKey& key) const
    {
        const size_t typeHash = std::hash<Runtime::Type>{}(key.ServiceType);
        return typeHash ^
               (Runtime::ObjectHash(key.Key) + 0x9e3779b97f4a7c15ULL + (typeHash << 6) + (typeHash >> 2));
    }
};

} // namespace Dunmarrow::Corvex
