#include "corvex/logging/aggregate_logger.h"

#include "corvex/hosting/corvex_engine.h"
#include "runtime/errors.h"

#include <span>

namespace Dunmarrow::Corvex::Logging
{

AggregateLogger::AggregateLogger(std::vector<LogHandlerInfo> handlers, bool isDebug)
    : _handlers(std::move(handlers)), _isDebug(isDebug)
{
}

std::shared_ptr<ILogHandler> AggregateLogger::LogHandler() const
{
    return std::const_pointer_cast<AggregateLogger>(shared_from_this());
}

void AggregateLogger::SetLogHandler(std::shared_ptr<ILogHandler>)
{
    throw Runtime::NotSupportedException("AggregateLogger does not support setting logHandler.");
}

template <typename Write> void AggregateLogger::ForEachHandler(const Runtime::Object* context, Write write)
{
    for (const LogHandlerInfo& handler : _handlers)
    {
        try
        {
            write(handler);
        }
        catch (...)
        {
            try
            {
                CorvexEngine::DefaultLogger()->LogHandler()->LogException(std::current_exception(), context);
            }
            catch (...)
            {
                // The engine's own output failed as well; nothing is left to report it to.
            }
        }
    }
}

void AggregateLogger::WriteMessage(LogType type, std::optional<std::string_view> tag,
                                   const LogMessage& message, const Runtime::Object* context)
{
    // An absent or empty tag formats to nothing, which leaves the message as it is.
    const std::string_view tagText = tag.value_or(std::string_view());
    const std::string text = GetMessageString(message);
    ForEachHandler(
        context, [&](const LogHandlerInfo& handler)
        { handler.Handler()->LogFormat(type, context, handler.FormatRichTextTag(tagText) + text, {}); });
}

void AggregateLogger::WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                                  std::span<const std::string> arguments)
{
    ForEachHandler(context, [&](const LogHandlerInfo& handler)
                   { handler.Handler()->LogFormat(type, context, format, arguments); });
}

void AggregateLogger::WriteException(const std::exception_ptr& error, const Runtime::Object* context)
{
    ForEachHandler(context,
                   [&](const LogHandlerInfo& handler) { handler.Handler()->LogException(error, context); });
}

} // namespace Dunmarrow::Corvex::Logging
