#include "engine/core/application.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine
{
namespace
{
struct ApplicationState
{
    ApplicationInfo info;
    std::string dataPath;
    bool quitRequested = false;
    bool quitting = false;
    bool focused = true;
    Runtime::Event<bool> focusChanged;
    Runtime::Event<> quittingEvent;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

std::string DataPathFromCommandLine(const std::vector<std::string>& args)
{
    static const std::string OPTION = "--data-dir";
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == OPTION && i + 1 < args.size())
        {
            return args[i + 1];
        }
        if (args[i].starts_with(OPTION + "="))
        {
            return args[i].substr(OPTION.size() + 1);
        }
    }
    return {};
}

std::string DesktopDataPath(const std::string& productName)
{
#if defined(_WIN32)
    const char* appData = std::getenv("APPDATA");
    return std::string(appData != nullptr ? appData : ".") + "/" + productName;
#elif defined(__APPLE__)
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/Library/Application Support/" + productName;
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    {
        return std::string(xdg) + "/" + productName;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/" + productName;
#endif
}
} // namespace

void Application::Configure(ApplicationInfo info)
{
    State().info = std::move(info);
    State().dataPath.clear();
}

const std::string& Application::Platform()
{
#if defined(_WIN32)
    static const std::string platform = "Windows";
#elif defined(__APPLE__)
    static const std::string platform = "macOS";
#else
    static const std::string platform = "Linux";
#endif
    return platform;
}

const std::string& Application::Version()
{
    return State().info.version;
}
const std::string& Application::ProductName()
{
    return State().info.productName;
}
bool Application::IsDevelopmentBuild()
{
    return State().info.developmentBuild;
}
bool Application::IsEditor()
{
    return State().info.isEditor;
}
const std::vector<std::string>& Application::CommandLineArgs()
{
    return State().info.commandLine;
}

std::string Application::AssetsPath()
{
    if (!State().info.assetsPath.empty())
    {
        return State().info.assetsPath;
    }
    const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment : "assets";
}

const std::string& Application::PersistentDataPath()
{
    ApplicationState& state = State();
    if (state.dataPath.empty())
    {
        std::string path = state.info.dataPath;
        if (path.empty())
        {
            path = DataPathFromCommandLine(state.info.commandLine);
        }
        if (path.empty())
        {
            path = DesktopDataPath(state.info.productName);
        }
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error)
        {
            Log::Error("Cannot create the data folder " + path + ": " + error.message());
        }
        state.dataPath = std::move(path);
    }
    return state.dataPath;
}

void Application::Quit()
{
    State().quitRequested = true;
}
bool Application::IsQuitRequested()
{
    return State().quitRequested;
}
bool Application::IsQuitting()
{
    return State().quitting;
}
bool Application::HasFocus()
{
    return State().focused;
}
Runtime::Event<bool>& Application::FocusChanged()
{
    return State().focusChanged;
}
Runtime::Event<>& Application::Quitting()
{
    return State().quittingEvent;
}
void Application::SetFocus(bool hasFocus)
{
    State().focused = hasFocus;
}
void Application::SetQuitting()
{
    State().quitting = true;
}

void Application::ResetRunState()
{
    ApplicationState& state = State();
    state.quitRequested = false;
    state.quitting = false;
    state.focused = true;
}

} // namespace Engine
