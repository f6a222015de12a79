#pragma once

#include "corvex/environment/runtime_platform.h"
#include "corvex/logging/log_handler.h"
#include "runtime/event.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

/// What the framework needs from the engine it runs in: the application's facts, its default log
/// output and its quitting notification. The engine side implements it and installs it with
/// `CorvexEngine::SetHost` before the framework is built.
class ICorvexEngineHost
{
public:
    virtual ~ICorvexEngineHost() = default;
    virtual RuntimePlatform Platform() const = 0;
    /// Running inside the engine's editing environment rather than as a built game.
    virtual bool IsEditor() const = 0;
    virtual bool IsDevelopmentBuild() const = 0;
    /// The per-user, per-application folder for files that must persist.
    virtual std::string PersistentDataPath() const = 0;
    /// The application's bundle identifier ("com.example.game").
    virtual std::string ApplicationIdentifier() const = 0;
    virtual std::string ProductName() const = 0;
    /// The engine's default log output.
    virtual std::shared_ptr<Logging::ILogHandler> DefaultLogHandler() const = 0;
    /// Raised once when the application is about to quit.
    virtual Runtime::Event<>& Quitting() = 0;
};

} // namespace Dunmarrow::Corvex
