#include "corvex/hosting/engine_lifetime.h"

#include "corvex/core/corvex_extensions.h"
#include "corvex/hosting/corvex_engine.h"
#include "runtime/fire_and_forget.h"

namespace Dunmarrow::Corvex
{

EngineLifetime::EngineLifetime(const std::shared_ptr<ICorvex>& corvex,
                               std::shared_ptr<ICorvexEnvironment> environment,
                               const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory)
    : _corvex(corvex),
      _logger(loggerFactory != nullptr ? loggerFactory->CreateLogger<EngineLifetime>() : nullptr),
      _environment(std::move(environment))
{
}

EngineLifetime::~EngineLifetime()
{
    Dispose();
}

Runtime::Task<> EngineLifetime::WaitForInitializationAsync(Runtime::CancellationToken)
{
    if (_isInitialized)
    {
        return Runtime::Task<>::CompletedTask();
    }
    if (!CorvexEngine::Host().IsEditor())
    {
        _subscribedHost = CorvexEngine::CurrentHost();
        _subscribedHost->Quitting().Add(this, &EngineLifetime::OnApplicationQuitting);
    }
    if (_logger != nullptr)
    {
        const std::shared_ptr<ICorvex> corvex = _corvex.lock();
        const std::string name = corvex != nullptr ? GetCorvexNameOrDefault(*corvex, "<unregistered>")
                                                   : std::string("<unregistered>");
        _logger->Log("Corvex started. Corvex name: " + name +
                     "; Environment: " + _environment->EnvironmentName().value_or("") +
                     "; Content root path: " + _environment->ContentRootPath().value_or(""));
    }
    _isInitialized = true;
    return Runtime::Task<>::CompletedTask();
}

Runtime::Task<> EngineLifetime::WaitForShutdownAsync(Runtime::CancellationToken)
{
    if (_logger != nullptr)
    {
        _logger->Log("Corvex is shutting down.");
    }
    return Runtime::Task<>::CompletedTask();
}

void EngineLifetime::Dispose()
{
    if (_subscribedHost != nullptr)
    {
        _subscribedHost->Quitting().Remove(this, &EngineLifetime::OnApplicationQuitting);
        _subscribedHost = nullptr;
    }
}

void EngineLifetime::OnApplicationQuitting()
{
    if (std::shared_ptr<ICorvex> corvex = _corvex.lock())
    {
        Runtime::Forget(ShutdownAsync(std::move(corvex), Runtime::CancellationToken::None()),
                        "Corvex shutdown");
    }
}

} // namespace Dunmarrow::Corvex
