#pragma once

#include "corvex/hosting/corvex_engine_host.h"
#include "corvex/logging/logger.h"

#include <memory>

namespace Dunmarrow::Corvex
{

/// The framework's access to its engine. Until an engine host is installed, a stand-alone host
/// answers: a Linux player, not the editor, a release build, a data folder under the user's home,
/// standard error as log output, and no quitting notification.
class CorvexEngine
{
public:
    /// The installed engine host, or the stand-alone one.
    static ICorvexEngineHost& Host() { return *CurrentHost(); }
    /// The same, shared, for whoever must keep the host it subscribed to.
    static std::shared_ptr<ICorvexEngineHost> CurrentHost();
    /// Installs `host`; null puts the stand-alone host back.
    static void SetHost(std::shared_ptr<ICorvexEngineHost> host);
    /// The engine's default logger: a logger in front of the current host's default log output,
    /// used where no framework logger exists yet.
    static const std::shared_ptr<Logging::ILogger>& DefaultLogger();
};

} // namespace Dunmarrow::Corvex
