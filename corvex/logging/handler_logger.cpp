#include "corvex/logging/handler_logger.h"

namespace Dunmarrow::Corvex::Logging
{

namespace
{

std::string PlainText(const LogMessage& message)
{
    return message.IsAbsent() ? "<null>" : message.Text();
}

} // namespace

void HandlerLogger::Log(LogType type, const LogMessage& message, const Runtime::Object* context)
{
    if (Passes(type))
    {
        const std::array<std::string, 1> arguments{PlainText(message)};
        _handler->LogFormat(type, context, "{0}", arguments);
    }
}

void HandlerLogger::Log(LogType type, std::string_view tag, const LogMessage& message,
                        const Runtime::Object* context)
{
    if (Passes(type))
    {
        const std::array<std::string, 2> arguments{std::string(tag), PlainText(message)};
        _handler->LogFormat(type, context, "{0}: {1}", arguments);
    }
}

void HandlerLogger::LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                              std::span<const std::string> arguments)
{
    if (Passes(type))
    {
        _handler->LogFormat(type, context, format, arguments);
    }
}

void HandlerLogger::LogException(const std::exception_ptr& error, const Runtime::Object* context)
{
    if (LogEnabled() && _handler != nullptr)
    {
        _handler->LogException(error, context);
    }
}

} // namespace Dunmarrow::Corvex::Logging
