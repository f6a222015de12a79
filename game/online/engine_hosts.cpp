#include "game/online/engine_hosts.h"

#include "corvex/hosting/corvex_engine.h"
#include "corvex/hosting/device_info.h"
#include "engine/core/application.h"
#include "foundation/low_level/player_loop_host.h"
#include "game/online/engine_corvex_host.h"
#include "game/online/engine_device_info.h"
#include "game/online/engine_player_loop_host.h"
#include "settings/settings_assets.h"

#include <memory>

namespace ProjectTarn::Corvex
{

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
