#pragma once

#include "runtime/type_info.h"

#include <cstdint>

namespace Dunmarrow::Corvex
{

/// How the container constructs an implementation type.
enum class ActivationType : int32_t
{
    None = 0,
    DefaultConstructor = 1,
    CustomConstructor = 2,
    ServiceProviderConstructor = 3,
    KeyedServiceProviderConstructor = 4,
};

/// The chosen activation and the constructor to call for it (null for `None`).
struct ActivationPlan
{
    ActivationType type = ActivationType::None;
    const Runtime::ConstructorInfo* constructor = nullptr;
};

/// Chooses how to construct `implementationType` from its public constructors, in the order the type
/// reports them: a constructor taking only the keyed provider (when `offersKeyedLookup`) beats one
/// taking only the basic provider, which beats the first constructor with any other parameters, which
/// beats a parameterless one.
ActivationPlan GetActivationType(Runtime::Type implementationType, bool offersKeyedLookup);

} // namespace Dunmarrow::Corvex
