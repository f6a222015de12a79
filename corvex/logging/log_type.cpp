#include "corvex/logging/log_type.h"

namespace Dunmarrow::Corvex::Logging
{

std::string_view LogTypeName(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Unknown";
}

} // namespace Dunmarrow::Corvex::Logging
