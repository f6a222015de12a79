#pragma once

#include <string>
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
        Quit,
    };
    Kind kind = Kind::Quit;
    /// Scene path, file name, key name, "on" or "off", or the text a log line must hold.
    std::string text;
    /// Seconds, frames, or coordinates, as the kind needs.
    std::vector<double> numbers;
    /// Line number in the file, from 1.
    int line = 0;
    /// The line itself, for messages.
    std::string source;
};

/// Reads a script: one command a line; blank lines and lines starting with "#" are skipped. Returns
/// false with `error` naming the line for an unknown command or wrong arguments.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

} // namespace ProjectTarn
