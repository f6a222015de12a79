#pragma once

#include "runtime/log_type.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

/// Kinds of log messages: the runtime's one enumeration, shared with the framework's loggers.
using LogType = Runtime::LogType;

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
    /// Logs a caught failure as an `Exception` line: its `Runtime::DescribeException` text, after
    /// "context: " when a context is given.
    static void Exception(const std::exception_ptr& error, std::string_view context = {});
    static void Write(LogType type, std::string_view message);

    /// Installs `handler` (an empty one restores the default) and returns the previous one.
    static Handler SetHandler(Handler handler);
    /// Writes a line to standard error and the log file.
    static void DefaultHandler(LogType type, std::string_view message);
    /// Appends default output to `path` from now on (an empty path stops it).
    static void SetLogFile(const std::string& path);
};

} // namespace Engine
