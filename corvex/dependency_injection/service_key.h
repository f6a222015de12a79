#pragma once

#include "runtime/boxed.h"

#include <string>

namespace Dunmarrow::Corvex
{

/// A service type with the key of a keyed registration. Keys compare by value (boxed values) or by
/// identity (other objects); two absent keys are equal. The key is held ready for the many comparisons
/// of lookups.
struct ServiceKey
{
    const Runtime::Type ServiceType = nullptr;
    const Runtime::EquatableObject Key;

    bool operator==(const ServiceKey& other) const
    {
        return ServiceType == other.ServiceType && Key.Equals(other.Key.Get());
    }
    /// "{type full name} - {key}".
    std::string ToString() const;
};

} // namespace Dunmarrow::Corvex
