#include "runtime/log_type.h"

namespace Runtime
{

std::string_view LogTypeName(LogType type)
{
    for (const auto& [value, name] : LOG_TYPE_NAMES)
    {
        if (value == type)
        {
            return name;
        }
    }
    return "Unknown";
}

std::string FormatLogLine(LogType type, std::string_view message)
{
    std::string line = "[";
    line.append(LogTypeName(type)).append("] ").append(message);
    return line;
}

} // namespace Runtime
