#pragma once

#include "runtime/event.h"

#include <string>
#include <vector>

namespace Engine
{

/// What the program tells the engine about itself at start-up.
struct ApplicationInfo
{
    std::string productName = "Tarn";
    std::string version = "0.1.0";
    bool developmentBuild = false;
    /// Desktop builds are not the editor unless told so.
    bool isEditor = false;
    /// The player's data folder; empty: "--data-dir DIR" from `commandLine`, else `DefaultDataPath()`.
    std::string dataPath;
    std::vector<std::string> commandLine;
    /// The folder holding the set-up data; empty: the one the program ships with (see
    /// `Runtime::ProgramAssets`).
    std::string assetsPath;
};

/// Facts about the running program and its life: platform, version, build flags, the player's data
/// folder, the command line, focus and quit notifications, and the request to quit.
class Application
{
public:
    /// Replaces the facts (the program calls it once before the engine host starts).
    static void Configure(ApplicationInfo info);

    /// "Linux", "Windows" or "macOS" (the desktop we run on).
    static const std::string& Platform();
    static const std::string& Version();
    static const std::string& ProductName();
    static bool IsDevelopmentBuild();
    static bool IsEditor();
    /// The per-user data folder, made on first use: "--data-dir" when given, otherwise
    /// `DefaultDataPath()`.
    static const std::string& PersistentDataPath();
    /// The desktop's data folder of the product: $XDG_DATA_HOME/<product> (or
    /// ~/.local/share/<product>), in lower case on Linux; empty when the environment names no home.
    static std::string DefaultDataPath();
    /// Makes the data folder ready for this run and keeps it for this process alone: creates it,
    /// checks that files can be written in it and takes the lock file "<folder>/tarn.lock" (held
    /// until the process ends or `ReleaseDataFolder`). Returns "" or why the folder cannot be used:
    /// it cannot be created or written, or another process holds it.
    static std::string ClaimDataFolder();
    /// Lets go of the folder `ClaimDataFolder` took.
    static void ReleaseDataFolder();
    static const std::vector<std::string>& CommandLineArgs();
    /// The configured assets folder, else the one the program ships with (see
    /// `Runtime::ProgramAssets`), else "assets" under the working folder.
    static std::string AssetsPath();

    /// Asks the program to quit after the current frame: quit hooks run first, then teardown.
    static void Quit();
    static bool IsQuitRequested();
    /// True from the moment quit hooks start running.
    static bool IsQuitting();
    static bool HasFocus();

    /// Raised when the window gains (true) or loses (false) focus, after the focus hooks.
    static Runtime::Event<bool>& FocusChanged();
    /// Raised once when the program quits, after the quit hooks and before any teardown.
    static Runtime::Event<>& Quitting();

    /// Called by the engine host.
    static void SetFocus(bool hasFocus);
    static void SetQuitting();
    /// Back to a fresh run: no quit request, focused (keeps the configured facts).
    static void ResetRunState();
};

} // namespace Engine
