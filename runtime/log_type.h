#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Runtime
{

/// The kinds of log messages, numbered as the engine's log output numbers them: from the most to the
/// least severe, with `Exception` standing apart. The engine's log and the framework's loggers share it.
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

/// Every log type with its name, in numeric order.
inline constexpr std::array<std::pair<LogType, std::string_view>, 5> LOG_TYPE_NAMES{{
    {LogType::Error, "Error"},
    {LogType::Assert, "Assert"},
    {LogType::Warning, "Warning"},
    {LogType::Log, "Log"},
    {LogType::Exception, "Exception"},
}};

/// "Error", "Assert", "Warning", "Log" or "Exception"; "Unknown" for a number outside them.
std::string_view LogTypeName(LogType type);

/// One line of log output without its line break: "[Type] message".
std::string FormatLogLine(LogType type, std::string_view message);

} // namespace Runtime
