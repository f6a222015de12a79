#include "game/online/engine_hosts.h"

#include "corvex/hosting/corvex_engine.h"
#include "corvex/hosting/device_info.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/low_level/player_loop_host.h"
#include "game/online/engine_corvex_host.h"
#include "game/online/engine_device_info.h"
#include "settings/settings_assets.h"

#include <memory>

namespace ProjectTarn::Corvex
{
namespace
{

/// The frame-loop tools' view of the running engine: `Engine::FrameLoop`'s tree itself (both speak
/// `Runtime::FrameLoopStep`), the clocks of `Engine::Time` and the engine's log. Holds no state, so it
/// follows whichever tree the engine has installed; a tree it installs takes effect from the next frame.
class EnginePlayerLoopHost final : public Dunmarrow::LowLevel::IPlayerLoopHost
{
public:
    Runtime::FrameLoopStep GetCurrentPlayerLoop() const override { return Engine::FrameLoop::Current(); }
    void SetPlayerLoop(Runtime::FrameLoopStep root) override
    {
        Engine::FrameLoop::SetCurrent(std::move(root));
    }

    /// The engine's real clock (in a headless run, the sum of its fixed frame times).
    double RealtimeSinceStartup() const override { return Engine::Time::RealtimeSinceStartup(); }
    /// Scaled time at the start of the frame (of the fixed step while fixed updates run).
    double Time() const override { return Engine::Time::CurrentTime(); }

    void LogWarning(std::string_view message) override { Engine::Log::Warning(message); }
    void LogError(std::string_view message) override { Engine::Log::Error(message); }
    void LogException(const std::exception_ptr& error) override { Engine::Log::Exception(error); }
};

} // namespace

void EngineHosts::Install()
{
    Dunmarrow::Settings::SettingsAssets::SetAssetsDirectory(Engine::Application::AssetsPath());
    Dunmarrow::Corvex::CorvexEngine::SetHost(std::make_shared<EngineCorvexHost>());
    Dunmarrow::Corvex::CorvexDevice::SetInfo(std::make_shared<EngineDeviceInfo>());
    Dunmarrow::LowLevel::PlayerLoopHost::Set(std::make_shared<EnginePlayerLoopHost>());
}

void EngineHosts::Uninstall()
{
    Dunmarrow::Corvex::CorvexEngine::SetHost(nullptr);
    Dunmarrow::Corvex::CorvexDevice::SetInfo(nullptr);
    Dunmarrow::LowLevel::PlayerLoopHost::Set(nullptr);
}

} // namespace ProjectTarn::Corvex
