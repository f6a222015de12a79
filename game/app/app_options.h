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
    bool autoplay = false;
    /// Show the art showcase instead of the game.
    bool showcase = false;
    /// Run as inside the engine's editor.
    bool editor = false;
    /// "local", "off" or a URL.
    std::string backend = "local";
    std::string playfabTitle;
    std::optional<int> battle;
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

/// Reads the switches of `tarn`; on `Error`, `error` says what was wrong.
ParseOutcome ParseArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);

/// The `--help` text.
const char* HelpText();

} // namespace ProjectTarn
