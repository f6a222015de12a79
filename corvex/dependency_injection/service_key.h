#pragma once

#include "runtime/boxed.h"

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

} // namespace Dunmarrow::Corvex
