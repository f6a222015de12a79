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

void HandlerLogger::WriteMessage(LogType type, std::optional<std::string_view> tag, const LogMessage& message,
                                 const Runtime::Object* context)
{
    if (!tag)
    {
        const std::array<std::string, 1> arguments{PlainText(message)};
        _handler->LogFormat(type, context, "{0}", arguments);
        return;
    }
    const std::array<std::string, 2> arguments{std::string(*tag), PlainText(message)};
    _handler->LogFormat(type, context, "{0}: {1}", arguments);
}

void HandlerLogger::WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                                std::span<const std::string> arguments)
{
    _handler->LogFormat(type, context, format, arguments);
}

void HandlerLogger::WriteException(const std::exception_ptr& error, const Runtime::Object* context)
{
    _handler->LogException(error, context);
}

} // namespace Dunmarrow::Corvex::Logging
