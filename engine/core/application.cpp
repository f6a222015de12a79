#include "engine/core/application.h"

#include "engine/core/log.h"
#include "runtime/program_files.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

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
    /// The open lock file of the claimed data folder; -1 while none is claimed.
    int dataFolderLock = -1;
};

/// The lock file that keeps one process at a time on a data folder.
constexpr const char* LOCK_FILE = "tarn.lock";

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

/// The value of the environment variable `name` when it is an absolute path, else "".
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::filesystem::path(value).is_absolute() ? value : "";
}

std::string DesktopDataPath(const std::string& productName)
{
#if defined(_WIN32)
    const std::string appData = AbsoluteFromEnvironment("APPDATA");
    return appData.empty() ? "" : appData + "/" + productName;
#elif defined(__APPLE__)
    const std::string home = AbsoluteFromEnvironment("HOME");
    return home.empty() ? "" : home + "/Library/Application Support/" + productName;
#else
    std::string folder = productName;
    for (char& c : folder)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (const std::string xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
    {
        return xdg + "/" + folder;
    }
    const std::string home = AbsoluteFromEnvironment("HOME");
    return home.empty() ? "" : home + "/.local/share/" + folder;
#endif
}

/// The data folder the facts name: as configured, else "--data-dir" of the command line, else the
/// desktop's default; "" when there is none.
std::string ChosenDataPath(const ApplicationState& state)
{
    if (!state.info.dataPath.empty())
    {
        return state.info.dataPath;
    }
    const std::string fromCommandLine = DataPathFromCommandLine(state.info.commandLine);
    return fromCommandLine.empty() ? DesktopDataPath(state.info.productName) : fromCommandLine;
}
} // namespace

void Application::Configure(ApplicationInfo info)
{
    ReleaseDataFolder();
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
    const std::string shipped = Runtime::ProgramAssets::Find().folder;
    return shipped.empty() ? "assets" : shipped;
}

std::string Application::DefaultDataPath()
{
    return DesktopDataPath(State().info.productName);
}

const std::string& Application::PersistentDataPath()
{
    ApplicationState& state = State();
    if (state.dataPath.empty())
    {
        std::string path = ChosenDataPath(state);
        if (path.empty())
        {
            // Nowhere per user to keep data: the working folder, said once.
            path = std::filesystem::current_path().string();
            Log::Error("No home folder is known (HOME is not set); the data folder is " + path);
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

std::string Application::ClaimDataFolder()
{
    ApplicationState& state = State();
    if (state.dataFolderLock >= 0)
    {
        return {};
    }
    const std::string chosen = ChosenDataPath(state);
    if (chosen.empty())
    {
        return "there is no data folder: HOME is not set";
    }
    std::error_code error;
    // Messages name the folder in full: a relative --data-dir says little in a log.
    const std::string folder = std::filesystem::absolute(chosen, error).string();
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
    {
        return "the data folder " + folder + " cannot be created (" +
               (error ? error.message() : std::string("a file of that name is in the way")) + ")";
    }
    state.dataPath = chosen;
    const std::string lockPath = folder + "/" + LOCK_FILE;
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0)
    {
        return "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
    {
        const int why = errno;
        ::close(lock);
        return why == EWOULDBLOCK
                   ? "the data folder " + folder + " is in use by another running copy of the game"
                   : "the data folder " + folder + " cannot be locked (" + std::strerror(why) + ")";
    }
    // Creating a file is not all a save needs: the store writes its journal beside the save.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
    {
        const int why = errno;
        ::close(lock);
        return "the data folder " + folder + " cannot be written (" + std::strerror(why) + ")";
    }
    state.dataFolderLock = lock;
    return {};
}

void Application::ReleaseDataFolder()
{
    ApplicationState& state = State();
    if (state.dataFolderLock >= 0)
    {
        ::close(state.dataFolderLock);
        state.dataFolderLock = -1;
    }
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
