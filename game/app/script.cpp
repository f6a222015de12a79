#include "game/app/script.h"

#include "engine/ui/input.h"
#include "runtime/enum_names.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace ProjectTarn
{
namespace
{

struct Grammar
{
    const char* word;
    ScriptCommand::Kind kind;
    /// Whether a text argument (path, file, key) comes first.
    bool text;
    /// How many numbers follow.
    int numbers;
    /// Whether the text is the rest of the line, spaces and all.
    bool rest = false;
};

constexpr Grammar GRAMMAR[] = {
    {"tap", ScriptCommand::Kind::Tap, true, 0},
    {"press", ScriptCommand::Kind::Press, true, 0},
    {"release", ScriptCommand::Kind::Release, true, 0},
    {"hold", ScriptCommand::Kind::Hold, true, 1},
    {"tap-world", ScriptCommand::Kind::TapWorld, false, 2},
    {"drag", ScriptCommand::Kind::Drag, false, 4},
    {"wait", ScriptCommand::Kind::Wait, false, 1},
    {"frames", ScriptCommand::Kind::Frames, false, 1},
    {"screenshot", ScriptCommand::Kind::Screenshot, true, 0},
    {"dump", ScriptCommand::Kind::Dump, true, 0},
    {"key", ScriptCommand::Kind::Key, true, 0},
    {"focus", ScriptCommand::Kind::Focus, true, 0},
    {"clock", ScriptCommand::Kind::Clock, false, 1},
    {"await-log", ScriptCommand::Kind::AwaitLog, true, 0, true},
    {"ad", ScriptCommand::Kind::Ad, true, 0},
    {"await-backend", ScriptCommand::Kind::AwaitBackend, false, 0},
    {"quit", ScriptCommand::Kind::Quit, false, 0},
};

/// The longest a single command may take: a day of game time, or as many frames at 60 a second.
constexpr double MAX_SECONDS = 24.0 * 60.0 * 60.0;
constexpr double MAX_FRAMES = MAX_SECONDS * 60.0;

/// A finite number ("nan" and "inf" are words, not numbers, here).
bool ToNumber(const std::string& word, double& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

/// Why the count of a waiting command is unusable; "" when it is fine.
std::string CountProblem(ScriptCommand::Kind kind, double count)
{
    using Kind = ScriptCommand::Kind;
    if (kind != Kind::Frames && kind != Kind::Wait && kind != Kind::Hold)
    {
        return {};
    }
    if (count < 0.0)
    {
        return "a negative count";
    }
    if (kind == Kind::Frames)
    {
        return count != std::floor(count) ? "frames takes a whole number"
               : count > MAX_FRAMES
                   ? "more than " + std::to_string(static_cast<int64_t>(MAX_FRAMES)) + " frames (a day)"
                   : "";
    }
    return count > MAX_SECONDS
               ? "more than " + std::to_string(static_cast<int64_t>(MAX_SECONDS)) + " seconds (a day)"
               : "";
}

/// The occasions a script may ask a video for, for messages.
std::string AdOccasionNames()
{
    std::string names;
    for (const auto& [scene, name] : Core::AD_SCENE_NAMES)
    {
        if (scene != Core::AdScene::None)
        {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
    }
    return names;
}

} // namespace

std::optional<Core::AdScene> AdOccasion(std::string_view name)
{
    const std::optional<Core::AdScene> scene = Runtime::EnumFromName(Core::AD_SCENE_NAMES, name);
    return scene == Core::AdScene::None ? std::nullopt : scene;
}

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
        {
            parts.push_back(word);
        }
        if (parts.empty() || parts[0][0] == '#')
        {
            continue;
        }
        auto fail = [&](const std::string& why)
        {
            error = "script line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        const Grammar* grammar = nullptr;
        for (const Grammar& g : GRAMMAR)
        {
            if (parts[0] == g.word)
            {
                grammar = &g;
            }
        }
        if (grammar == nullptr)
        {
            return fail("unknown command \"" + parts[0] + "\"");
        }
        if (grammar->rest)
        {
            const size_t start = line.find_first_not_of(" \t", line.find(parts[0]) + parts[0].size());
            if (start == std::string::npos)
            {
                return fail("\"" + parts[0] + "\" takes a text");
            }
            const size_t end = line.find_last_not_of(" \t");
            commands.push_back({grammar->kind, line.substr(start, end + 1 - start), {}, number, line});
            continue;
        }
        const size_t wanted = 1 + (grammar->text ? 1 : 0) + static_cast<size_t>(grammar->numbers);
        if (parts.size() != wanted)
        {
            return fail("\"" + parts[0] + "\" takes " + std::to_string(wanted - 1) + " argument(s)");
        }
        ScriptCommand command;
        command.kind = grammar->kind;
        command.line = number;
        command.source = line;
        size_t next = 1;
        if (grammar->text)
        {
            command.text = parts[next++];
        }
        for (; next < parts.size(); ++next)
        {
            double value = 0.0;
            if (!ToNumber(parts[next], value))
            {
                return fail("\"" + parts[next] + "\" is not a number");
            }
            command.numbers.push_back(value);
        }
        if (command.kind == ScriptCommand::Kind::Key && !Engine::Input::KeyFromName(command.text))
        {
            return fail("unknown key \"" + command.text + "\"");
        }
        if (command.kind == ScriptCommand::Kind::Focus && command.text != "on" && command.text != "off")
        {
            return fail("focus is \"on\" or \"off\"");
        }
        if (command.kind == ScriptCommand::Kind::Ad && !AdOccasion(command.text))
        {
            return fail("unknown video occasion \"" + command.text + "\" (" + AdOccasionNames() + ")");
        }
        if (const std::string problem =
                CountProblem(command.kind, command.numbers.empty() ? 0.0 : command.numbers.back());
            !problem.empty())
        {
            return fail(problem);
        }
        commands.push_back(std::move(command));
    }
    return true;
}

} // namespace ProjectTarn
