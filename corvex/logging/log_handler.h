#pragma once

#include "corvex/logging/log_type.h"
#include "runtime/object.h"

#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Logging
{

/// A destination of log messages. `context` is the object a message refers to, or null.
class ILogHandler
{
public:
    virtual ~ILogHandler() = default;
    /// Writes `format` filled with `arguments` (composite formatting) as a message of `type`.
    virtual void LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                           std::span<const std::string> arguments) = 0;
    virtual void LogException(const std::exception_ptr& error, const Runtime::Object* context) = 0;
};

} // namespace Dunmarrow::Corvex::Logging
