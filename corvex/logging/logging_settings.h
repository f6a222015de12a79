#pragma once

#include "corvex/logging/log_type.h"

namespace Dunmarrow::Corvex::Logging
{

/// The logging option: the level filter of the framework's loggers.
struct LoggingSettings
{
    LogType LogLevel = LogType::Error;
};

} // namespace Dunmarrow::Corvex::Logging
