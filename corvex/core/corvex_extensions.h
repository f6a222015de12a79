#pragma once

#include "corvex/core/corvex_object.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

/// The framework's service for `T` when there is one and it is a `T`, else null.
template <typename T> std::shared_ptr<T> GetService(ICorvex& corvex)
{
    return GetService<T>(corvex.Services());
}

/// As `GetService`; true when the service is present.
template <typename T> bool TryGetService(ICorvex& corvex, std::shared_ptr<T>& service)
{
    service = GetService<T>(corvex);
    return service != nullptr;
}

/// The name under which `corvex` is registered, or `defaultName`.
std::string GetCorvexNameOrDefault(const ICorvex& corvex, const std::string& defaultName);

/// Initializes the framework through its lifetime service, once: an initialized lifetime returns at
/// once; without a lifetime service a warning is logged and nothing else happens.
Runtime::Task<> InitializeAsync(std::shared_ptr<ICorvex> corvex,
                                Runtime::CancellationToken cancellationToken);

/// Waits for an initialized lifetime service to shut down, then disposes the framework object (also
/// when there is no lifetime service). A failing wait propagates and leaves the object undisposed.
Runtime::Task<> ShutdownAsync(std::shared_ptr<ICorvex> corvex, Runtime::CancellationToken cancellationToken);

} // namespace Dunmarrow::Corvex
