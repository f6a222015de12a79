#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ProjectTarn
{

/// Everything the `tarn` command line can ask for.
struct AppOptions
{
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    /// Stop after this many frames.
    std::optional<int64_t> frames;
    /// "en" or "zh-Hans"; empty keeps the player's saved choice.
    std::string language;
    std::string screenshot;
    std::string script;
    /// Show the art showcase instead of the game.
    bool showcase = false;
    /// Run as inside the engine's editor.
    bool editor = false;
    /// "local", "off" or a URL.
    std::string backend = "local";
    std::string playfabTitle;
    std::optional<int> battle;
    /// Print the resource catalogue as JSON instead of playing.
    bool catalogue = false;
    /// Play the balance report with this many battles per level and account strength instead.
    std::optional<int> balance;
    /// Behaviour of the rewarded-video stand-in ("simulated", "rewarded", "closed-early",
    /// "fails-to-show", "never-ready").
    std::string ads = "simulated";
    /// Output size in pixels (the window's initial size; the offscreen size when headless).
    int width = 0;
    int height = 0;
    /// The command line as given, for the application's facts.
    std::vector<std::string> commandLine;
};

/// How reading the command line ended.
enum class ParseOutcome
{
    Run,
    Help,
    Error,
};

/// How a run of `tarn` ends, as its exit code (the `--help` text lists them).
namespace ExitCode
{
inline constexpr int DONE = 0;
inline constexpr int CANNOT_START = 1;
inline constexpr int BAD_INPUT = 2;
inline constexpr int SCRIPT_FAILED = 3;
inline constexpr int UNFINISHED = 4;
inline constexpr int NOT_SAVED = 5;
} // namespace ExitCode

/// The largest output side `--size` takes, in pixels.
inline constexpr int MAX_OUTPUT_SIDE = 8192;

/// Reads the switches of `tarn`; on `Error`, `error` says what was wrong.
ParseOutcome ParseArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);

/// The `--help` text; `defaultDataDir` is where the player's data lives without `--data-dir`.
std::string HelpText(const std::string& defaultDataDir);

} // namespace ProjectTarn
