#pragma once

#include "game/online/ads_manager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ProjectTarn
{

/// One line of a `--script` file.
struct ScriptCommand
{
    enum class Kind
    {
        Tap,
        Press,
        Release,
        Hold,
        TapWorld,
        Drag,
        Wait,
        Frames,
        Screenshot,
        Dump,
        Key,
        Focus,
        Clock,
        AwaitLog,
        Ad,
        AwaitBackend,
        Quit,
    };
    Kind kind = Kind::Quit;
    /// Scene path, file name, key name, "on" or "off", the text a log line must hold, or the name of a
    /// rewarded-video occasion.
    std::string text;
    /// Seconds, frames, or coordinates, as the kind needs.
    std::vector<double> numbers;
    /// Line number in the file, from 1.
    int line = 0;
    /// The line itself, for messages.
    std::string source;
};

/// The rewarded-video occasion named exactly `name` ("Gacha"), or none (also for "None").
std::optional<Core::AdScene> AdOccasion(std::string_view name);

/// Reads a script: one command a line; blank lines and lines starting with "#" are skipped. Returns
/// false with `error` naming the line for an unknown command or wrong arguments.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

} // namespace ProjectTarn
