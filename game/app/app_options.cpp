#include "game/app/app_options.h"

#include "engine/ads/ad_sdk.h"

#include <charconv>
#include <functional>
#include <map>

namespace ProjectTarn
{
namespace
{

template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= MAX_OUTPUT_SIDE &&
           height <= MAX_OUTPUT_SIDE;
}

} // namespace

std::string HelpText(const std::string& defaultDataDir)
{
    const std::string maxSide = std::to_string(MAX_OUTPUT_SIDE);
    return R"(Usage: tarn [switches]

Plays Tarn in a window, or without one with --headless, starting on the stage screen
(the world reached, a new run or the run in progress, the daily gold videos).

  --headless              run the game without a window and without sound
  --data-dir DIR          keep the player's save and settings in DIR (default: )" +
           (defaultDataDir.empty() ? std::string("none, as HOME is not set") : defaultDataDir) + R"()
  --seed N                seed of the game's random numbers (same seed, same run)
  --frames N              stop after N frames
  --language en|zh-Hans   play in English or Simplified Chinese
  --screenshot FILE       write the last frame to FILE as PNG (also headless)
  --script FILE           drive the game from FILE, one command a line (see below)
  --size WxH              output size in pixels, at most )" +
           maxSide + "x" + maxSide + R"( (default: portrait, fitted to the
                          screen; 540x1170 headless)
  --ads MODE              rewarded videos: simulated (default), rewarded, closed-early,
                          fails-to-show, never-ready
  --showcase              show the art showcase (every sprite, both fonts, each widget)
                          instead of the game
  --backend local|off|URL the backend: the built-in local one (default), none, or a server
  --playfab-title ID      talk to the PlayFab title ID instead of the local backend
                          (with --backend URL: the title id that logins at URL name)
  --editor                run as inside the engine's editor: backend requests name the
                          platform "Editor" and no rewarded-video activity is reported
  --battle N              instead of the stage screen, play battle N with the built-in
                          summoner (watch it in the window) and print its result as one
                          JSON line
  --catalogue             print the resource catalogue (every template with its set-up
                          values) as JSON, then stop
  --balance RUNS          play every level RUNS times per account strength headless and
                          print a table of win rates (uses --seed), then stop
  --help                  show this text

The game's assets are found beside the program (share/tarn once installed); the
environment variable TARN_ASSETS_DIR names another folder.

Script commands (PATH is a scene path such as UI/SafeArea/Main/Stage/Root/Actions/StartBtn,
where Name#N picks the N-th of several siblings named Name, as dump writes them, and *#N the
N-th child whatever its name; X Y in world units
for tap-world, in pixels from the top-left of the picture for drag; at most a day of seconds
or frames a command):
  tap PATH                press and release on the UI object
  press PATH | release PATH
  hold PATH SECONDS       press, wait, release
  tap-world X Y           tap the battlefield at a world point
  drag X1 Y1 X2 Y2        drag the pointer across the screen
  wait SECONDS            let game time pass
  frames N                run N frames
  screenshot FILE         write the current frame as PNG
  dump FILE               write the scene as JSON
  key NAME                press and release a key (Escape, Return, Space, A, F1, ...)
  focus on|off            the window gains or loses focus
  clock SECONDS           move the game's wall clock by SECONDS (dates, login times)
  await-log TEXT          run frames until a log line holds TEXT (a second await-log of the
                          same TEXT waits for a second such line; fails after 60 s of real time)
  ad OCCASION             ask for a rewarded video as a screen's video button does: DailyReward,
                          StartBattle, ContinueBattle, MoreRewardByWin, MoreRewardByLose,
                          RefreshTechs, Gacha or Upgrade (what it shows follows --ads)
  await-backend           run frames until no backend request waits for its answer (fails
                          after 60 s of real time)
  quit                    end the run

Exit codes: 0 done, 1 cannot start, 2 bad switch or script line, 3 a script command could
not be carried out (or the game ended before it), 4 the battle of --battle did not finish,
5 the game could not be saved.
)";
}

ParseOutcome ParseArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error)
{
    options.commandLine = args;
    // What a value should have been, when the plain "bad value" says too little.
    std::string why;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> withValue = {
        {"--data-dir",
         [&](const std::string& v)
         {
             options.dataDir = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v)
         {
             uint64_t s = 0;
             return ParseNumber(v, s) && (options.seed = s, true);
         }},
        {"--frames",
         [&](const std::string& v)
         {
             int64_t n = 0;
             return ParseNumber(v, n) && n >= 0 && (options.frames = n, true);
         }},
        {"--language",
         [&](const std::string& v)
         {
             options.language = v;
             return v == "en" || v == "zh-Hans";
         }},
        {"--screenshot",
         [&](const std::string& v)
         {
             options.screenshot = v;
             return !v.empty();
         }},
        {"--script",
         [&](const std::string& v)
         {
             options.script = v;
             return !v.empty();
         }},
        {"--size",
         [&](const std::string& v)
         {
             if (!ParseSize(v, options.width, options.height))
             {
                 why = "a size WxH of at most " + std::to_string(MAX_OUTPUT_SIDE) + " pixels a side";
                 return false;
             }
             return true;
         }},
        {"--ads",
         [&](const std::string& v)
         {
             Engine::AdMode mode;
             options.ads = v;
             return Engine::AdSdk::ModeFromName(v, mode);
         }},
        {"--backend",
         [&](const std::string& v)
         {
             options.backend = v;
             return v == "local" || v == "off" || v.starts_with("http://") || v.starts_with("https://");
         }},
        {"--playfab-title",
         [&](const std::string& v)
         {
             options.playfabTitle = v;
             return !v.empty();
         }},
        {"--battle",
         [&](const std::string& v)
         {
             int n = 0;
             return ParseNumber(v, n) && n >= 1 && (options.battle = n, true);
         }},
        {"--balance",
         [&](const std::string& v)
         {
             int n = 0;
             return ParseNumber(v, n) && n >= 1 && (options.balance = n, true);
         }},
    };
    for (size_t i = 1; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h")
        {
            return ParseOutcome::Help;
        }
        if (arg == "--headless")
        {
            options.headless = true;
            continue;
        }
        if (arg == "--showcase")
        {
            options.showcase = true;
            continue;
        }
        if (arg == "--catalogue")
        {
            options.catalogue = true;
            continue;
        }
        if (arg == "--editor")
        {
            options.editor = true;
            continue;
        }
        auto it = withValue.find(arg);
        if (it == withValue.end())
        {
            error = "unknown switch " + arg + " (see tarn --help)";
            return ParseOutcome::Error;
        }
        if (i + 1 >= args.size())
        {
            error = arg + " needs a value (see tarn --help)";
            return ParseOutcome::Error;
        }
        const std::string& value = args[++i];
        if (!it->second(value))
        {
            error = "bad value for " + arg + ": " + value + (why.empty() ? "" : "; it takes " + why) +
                    " (see tarn --help)";
            return ParseOutcome::Error;
        }
    }
    return ParseOutcome::Run;
}

} // namespace ProjectTarn
