#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

/// Kinds of log messages, numbered as the engine's log output numbers them.
enum class LogType
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

/// The engine's log: one line per message with its type. By default lines go to standard error and,
/// once `SetLogFile` has been called, to a file too. A handler may replace the output (tests, the
/// framework's logging); `DefaultHandler` writes the default way.
class Log
{
public:
    using Handler = std::function<void(LogType type, std::string_view message)>;

    static void Message(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Logs a caught failure with its message and the context it happened in.
    static void Exception(const std::exception_ptr& error, std::string_view context = {});
    static void Write(LogType type, std::string_view message);

    /// Installs `handler` (an empty one restores the default) and returns the previous one.
    static Handler SetHandler(Handler handler);
    /// Writes a line to standard error and the log file.
    static void DefaultHandler(LogType type, std::string_view message);
    /// Appends default output to `path` from now on (an empty path stops it).
    static void SetLogFile(const std::string& path);

    /// "Error", "Assert", "Warning", "Log" or "Exception".
    static const char* TypeName(LogType type);
    /// The text of a caught failure ("unknown error" when it carries none).
    static std::string Describe(const std::exception_ptr& error);
};

} // namespace Engine
