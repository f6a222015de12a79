#pragma once

#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"

#include <memory>

namespace Dunmarrow::Corvex::Logging
{

/// The logger registered as the logger contract itself: forwards everything to the factory's
/// category-less logger, or to the engine's default logger when there is no factory or it gives none.
class DefaultLogger final : public Runtime::Object, public IDebugLogger
{
public:
    using RuntimeType = Runtime::TypeDescription<DefaultLogger, Runtime::Bases<IDebugLogger>,
                                                 Runtime::Constructor<ILoggerFactory>>;

    explicit DefaultLogger(const std::shared_ptr<ILoggerFactory>& loggerFactory);

    std::shared_ptr<ILogHandler> LogHandler() const override { return _innerLogger->LogHandler(); }
    void SetLogHandler(std::shared_ptr<ILogHandler> handler) override
    {
        _innerLogger->SetLogHandler(std::move(handler));
    }
    bool LogEnabled() const override { return _innerLogger->LogEnabled(); }
    void SetLogEnabled(bool enabled) override { _innerLogger->SetLogEnabled(enabled); }
    LogType FilterLogType() const override { return _innerLogger->FilterLogType(); }
    void SetFilterLogType(LogType type) override { _innerLogger->SetFilterLogType(type); }
    bool IsLogTypeAllowed(LogType type) const override { return _innerLogger->IsLogTypeAllowed(type); }
    bool IsDebugLoggingEnabled() const override;

    using ILogger::Log;
    using ILogger::LogException;
    using ILogger::LogFormat;
    void Log(LogType type, const LogMessage& message, const Runtime::Object* context) override
    {
        _innerLogger->Log(type, message, context);
    }
    void Log(LogType type, std::string_view tag, const LogMessage& message,
             const Runtime::Object* context) override
    {
        _innerLogger->Log(type, tag, message, context);
    }
    void LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                   std::span<const std::string> arguments) override
    {
        _innerLogger->LogFormat(type, context, format, arguments);
    }
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) override
    {
        _innerLogger->LogException(error, context);
    }

private:
    std::shared_ptr<ILogger> _innerLogger;
};

} // namespace Dunmarrow::Corvex::Logging
