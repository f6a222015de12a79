#pragma once

#include "corvex/dependency_injection/service_provider.h"
#include "runtime/object.h"

namespace Dunmarrow::Corvex
{

/// The framework object: owns the service provider and every service in it, and disposes them with
/// itself. Services that take it in their constructor must hold it weakly (`std::weak_ptr`): it owns
/// them, and the process-wide registry keeps it alive.
class ICorvex : public Runtime::IDisposable
{
public:
    /// The framework's services.
    virtual IKeyedServiceProvider& Services() = 0;
};

} // namespace Dunmarrow::Corvex
