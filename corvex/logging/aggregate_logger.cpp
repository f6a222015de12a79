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

void AggregateLogger::Log(LogType type, const LogMessage& message, const Runtime::Object* context)
{
    LogFormat(type, context, GetMessageString(message), {});
}

void AggregateLogger::Log(LogType type, std::string_view tag, const LogMessage& message,
                          const Runtime::Object* context)
{
    if (Drops(type))
    {
        return;
    }
    if (tag.empty())
    {
        Log(type, message, context);
        return;
    }
    const std::string text = GetMessageString(message);
    ForEachHandler(context,
                   [&](const LogHandlerInfo& handler) {
                       handler.Handler()->LogFormat(type, context, handler.FormatRichTextTag(tag) + text, {});
                   });
}

void AggregateLogger::LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                                std::span<const std::string> arguments)
{
    if (Drops(type))
    {
        return;
    }
    ForEachHandler(context, [&](const LogHandlerInfo& handler)
                   { handler.Handler()->LogFormat(type, context, format, arguments); });
}

void AggregateLogger::LogException(const std::exception_ptr& error, const Runtime::Object* context)
{
    if (!LogEnabled())
    {
        return;
    }
    ForEachHandler(context,
                   [&](const LogHandlerInfo& handler) { handler.Handler()->LogException(error, context); });
}

} // namespace Dunmarrow::Corvex::Logging
