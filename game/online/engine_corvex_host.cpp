#include "game/online/engine_corvex_host.h"

#include "engine/core/application.h"
#include "game/online/engine_log_output.h"

#include <algorithm>
#include <array>

namespace ProjectTarn::Corvex
{
namespace
{

using Dunmarrow::Corvex::RuntimePlatform;

struct DesktopPlatform
{
    std::string_view name;
    RuntimePlatform editor;
    RuntimePlatform player;
};

constexpr std::array<DesktopPlatform, 3> DESKTOP_PLATFORMS{{
    {"Linux", RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxPlayer},
    {"Windows", RuntimePlatform::WindowsEditor, RuntimePlatform::WindowsPlayer},
    {"macOS", RuntimePlatform::MacEditor, RuntimePlatform::MacPlayer},
}};

} // namespace

EngineCorvexHost::EngineCorvexHost() : _logOutput(std::make_shared<EngineLogOutput>()) {}

RuntimePlatform EngineCorvexHost::ToRuntimePlatform(std::string_view platformName, bool isEditor)
{
    const auto found = std::find_if(DESKTOP_PLATFORMS.begin(), DESKTOP_PLATFORMS.end(),
                                    [platformName](const DesktopPlatform& platform)
                                    { return platform.name == platformName; });
    const DesktopPlatform& platform = found != DESKTOP_PLATFORMS.end() ? *found : DESKTOP_PLATFORMS.front();
    return isEditor ? platform.editor : platform.player;
}

RuntimePlatform EngineCorvexHost::Platform() const
{
    return ToRuntimePlatform(Engine::Application::Platform(), Engine::Application::IsEditor());
}

bool EngineCorvexHost::IsEditor() const
{
    return Engine::Application::IsEditor();
}

bool EngineCorvexHost::IsDevelopmentBuild() const
{
    return Engine::Application::IsDevelopmentBuild();
}

std::string EngineCorvexHost::PersistentDataPath() const
{
    return Engine::Application::PersistentDataPath();
}

std::string EngineCorvexHost::ApplicationIdentifier() const
{
    return std::string(APPLICATION_IDENTIFIER);
}

std::string EngineCorvexHost::ProductName() const
{
    return Engine::Application::ProductName();
}

std::shared_ptr<Dunmarrow::Corvex::Logging::ILogHandler> EngineCorvexHost::DefaultLogHandler() const
{
    return _logOutput;
}

Runtime::Event<>& EngineCorvexHost::Quitting()
{
    return Engine::Application::Quitting();
}

} // namespace ProjectTarn::Corvex
