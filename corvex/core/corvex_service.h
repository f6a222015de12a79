#pragma once

#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstdint>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// How available a backend service is.
enum class ServiceStatus : int32_t
{
    NotAvailable = 0,
    TemporaryUnavailable = 1,
    UnderMaintenance = 2,
    Available = 3,
};

/// The base contract of the backend services.
class ICorvexService
{
public:
    virtual ~ICorvexService() = default;
    virtual Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken) = 0;
    /// Whether the operation named `apiName` works on this platform and configuration.
    virtual bool IsApiSupported(std::string_view apiName) = 0;
};

} // namespace Dunmarrow::Corvex
