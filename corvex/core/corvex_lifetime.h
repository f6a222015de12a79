#pragma once

#include "runtime/cancellation.h"
#include "runtime/task.h"

namespace Dunmarrow::Corvex
{

/// The framework's lifetime: marks it initialized and takes part in shutting it down.
class ICorvexLifetime
{
public:
    virtual ~ICorvexLifetime() = default;
    virtual bool IsInitialized() const = 0;
    virtual Runtime::Task<> WaitForInitializationAsync(Runtime::CancellationToken cancellationToken) = 0;
    virtual Runtime::Task<> WaitForShutdownAsync(Runtime::CancellationToken cancellationToken) = 0;
};

} // namespace Dunmarrow::Corvex
