#pragma once

#include "corvex/logging/composite_format.h"
#include "corvex/logging/log_handler.h"
#include "corvex/logging/log_message.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Logging
{

/// The logger contract: a switch, a level filter, and messages of a type with an optional tag and
/// context. Implementations override the virtual members; the short forms fill in type `Log`,
/// `Warning` or `Error`, no tag and no context.
class ILogger : public ILogHandler
{
public:
    /// The handler behind the logger.
    virtual std::shared_ptr<ILogHandler> LogHandler() const = 0;
    virtual void SetLogHandler(std::shared_ptr<ILogHandler> handler) = 0;
    /// The master switch.
    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    /// The level filter.
    virtual LogType FilterLogType() const = 0;
    virtual void SetFilterLogType(LogType type) = 0;
    /// The filter test of `IsLogTypeAllowedBy` against `FilterLogType`.
    virtual bool IsLogTypeAllowed(LogType type) const = 0;

    virtual void Log(LogType type, const LogMessage& message, const Runtime::Object* context) = 0;
    virtual void Log(LogType type, std::string_view tag, const LogMessage& message,
                     const Runtime::Object* context) = 0;

    using ILogHandler::LogException;
    using ILogHandler::LogFormat;

    void Log(LogType type, const LogMessage& message) { Log(type, message, nullptr); }
    void Log(LogType type, std::string_view tag, const LogMessage& message)
    {
        Log(type, tag, message, nullptr);
    }
    void Log(const LogMessage& message) { Log(LogType::Log, message, nullptr); }
    void Log(std::string_view tag, const LogMessage& message, const Runtime::Object* context = nullptr)
    {
        Log(LogType::Log, tag, message, context);
    }
    void LogWarning(const LogMessage& message) { Log(LogType::Warning, message, nullptr); }
    void LogWarning(std::string_view tag, const LogMessage& message, const Runtime::Object* context = nullptr)
    {
        Log(LogType::Warning, tag, message, context);
    }
    void LogError(const LogMessage& message) { Log(LogType::Error, message, nullptr); }
    void LogError(std::string_view tag, const LogMessage& message, const Runtime::Object* context = nullptr)
    {
        Log(LogType::Error, tag, message, context);
    }
    void LogException(const std::exception_ptr& error) { LogException(error, nullptr); }

    /// Logs `format` filled with the arguments (composite formatting, invariant numbers).
    template <typename... A> void LogFormat(LogType type, std::string_view format, const A&... arguments)
    {
        const std::array<std::string, sizeof...(A)> texts{FormatArgument(arguments)...};
        LogFormat(type, nullptr, format, std::span<const std::string>(texts));
    }
};

/// A logger that can say whether the framework's debug messages are on; its `LogDebug` forms write
/// only then.
class IDebugLogger : public ILogger
{
public:
    virtual bool IsDebugLoggingEnabled() const = 0;

    void LogDebug(const LogMessage& message)
    {
        if (IsDebugLoggingEnabled())
        {
            Log(message);
        }
    }
    void LogDebug(std::string_view tag, const LogMessage& message, const Runtime::Object* context = nullptr)
    {
        if (IsDebugLoggingEnabled())
        {
            Log(tag, message, context);
        }
    }
    void LogDebugWarning(const LogMessage& message)
    {
        if (IsDebugLoggingEnabled())
        {
            LogWarning(message);
        }
    }
    void LogDebugWarning(std::string_view tag, const LogMessage& message,
                         const Runtime::Object* context = nullptr)
    {
        if (IsDebugLoggingEnabled())
        {
            LogWarning(tag, message, context);
        }
    }
    void LogDebugError(const LogMessage& message)
    {
        if (IsDebugLoggingEnabled())
        {
            LogError(message);
        }
    }
    void LogDebugError(std::string_view tag, const LogMessage& message,
                       const Runtime::Object* context = nullptr)
    {
        if (IsDebugLoggingEnabled())
        {
            LogError(tag, message, context);
        }
    }
};

/// Logs `error` through `logger`, or through the engine's default logger when `logger` is absent.
void EnsureLogException(ILogger* logger, const std::exception_ptr& error);

} // namespace Dunmarrow::Corvex::Logging
