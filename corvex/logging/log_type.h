#pragma once

#include <cstdint>
#include <string_view>

namespace Dunmarrow::Corvex::Logging
{

/// The kinds of log messages, from the most to the least severe; `Exception` stands apart.
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

/// The level filter every logger applies: a filter from `Error` to `Log` passes exceptions and every
/// type numerically at most the filter; a filter of `Exception`, the most restrictive level, passes
/// exceptions only.
constexpr bool IsLogTypeAllowedBy(LogType filter, LogType type)
{
    if (type == LogType::Exception)
    {
        return true;
    }
    return filter != LogType::Exception && static_cast<int32_t>(type) <= static_cast<int32_t>(filter);
}

/// "Error", "Assert", "Warning", "Log" or "Exception".
std::string_view LogTypeName(LogType type);

} // namespace Dunmarrow::Corvex::Logging
