#pragma once

#include "corvex/hosting/corvex_engine_host.h"

#include <memory>
#include <string>
#include <string_view>

namespace ProjectTarn::Corvex
{

/// The framework's view of the running engine: the facts of `Engine::Application`, the engine's log
/// (`EngineLogOutput`) as the default log output, and `Engine::Application::Quitting` as the quitting
/// notification. Holds no facts of its own, so it answers what the application says at each call.
class EngineCorvexHost final : public Dunmarrow::Corvex::ICorvexEngineHost
{
public:
    /// The bundle identifier of the game; the engine does not know one.
    static constexpr std::string_view APPLICATION_IDENTIFIER = "com.dunmarrow.tarn";

    EngineCorvexHost();

    /// The editor or player of the desktop system the engine names ("Linux", "Windows", "macOS");
    /// any other name counts as Linux, the system the game ships for.
    static Dunmarrow::Corvex::RuntimePlatform ToRuntimePlatform(std::string_view platformName, bool isEditor);

    Dunmarrow::Corvex::RuntimePlatform Platform() const override;
    bool IsEditor() const override;
    bool IsDevelopmentBuild() const override;
    std::string PersistentDataPath() const override;
    std::string ApplicationIdentifier() const override;
    std::string ProductName() const override;
    std::shared_ptr<Dunmarrow::Corvex::Logging::ILogHandler> DefaultLogHandler() const override;
    /// The engine's own event: raised once, after the quit hooks and before the scene's teardown.
    Runtime::Event<>& Quitting() override;

private:
    std::shared_ptr<Dunmarrow::Corvex::Logging::ILogHandler> _logOutput;
};

} // namespace ProjectTarn::Corvex
