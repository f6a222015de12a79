#pragma once

#include "runtime/log_type.h"

namespace Dunmarrow::Corvex::Logging
{

/// The kinds of log messages: the engine's level enumeration, which the runtime holds for both.
using LogType = Runtime::LogType;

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

} // namespace Dunmarrow::Corvex::Logging
