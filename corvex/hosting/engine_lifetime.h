#pragma once

#include "corvex/core/corvex_lifetime.h"
#include "corvex/core/corvex_object.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/hosting/corvex_engine_host.h"
#include "corvex/logging/logger_factory.h"

#include <memory>

namespace Dunmarrow::Corvex
{

/// The lifetime service tied to the engine: initialization marks the framework initialized and, in a
/// built game, subscribes to the application's quitting notification, which then shuts the framework
/// down and disposes it.
class EngineLifetime final : public Runtime::Object, public ICorvexLifetime, public Runtime::IDisposable
{
public:
    using RuntimeType =
        Runtime::TypeDescription<EngineLifetime, Runtime::Bases<ICorvexLifetime, Runtime::IDisposable>,
                                 Runtime::Constructor<ICorvex, ICorvexEnvironment, Logging::ILoggerFactory>>;

    /// `corvex` is held weakly (it owns this service); `loggerFactory` may be absent, and then nothing
    /// is logged.
    EngineLifetime(const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<ICorvexEnvironment> environment,
                   const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory);
    ~EngineLifetime() override;
    EngineLifetime(const EngineLifetime&) = delete;
    EngineLifetime& operator=(const EngineLifetime&) = delete;

    bool IsInitialized() const override { return _isInitialized; }
    /// Completes at once; only the first call does anything.
    Runtime::Task<> WaitForInitializationAsync(Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<> WaitForShutdownAsync(Runtime::CancellationToken cancellationToken) override;
    /// Unsubscribes from the quitting notification.
    void Dispose() override;

private:
    void OnApplicationQuitting();

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<ICorvexEnvironment> _environment;
    bool _isInitialized = false;
    std::shared_ptr<ICorvexEngineHost> _subscribedHost;
};

} // namespace Dunmarrow::Corvex
