#pragma once

#include "corvex/logging/logger.h"

#include <memory>

namespace Dunmarrow::Corvex::Logging
{

/// A plain logger in front of one handler, as the engine's default logger is: it drops messages while
/// disabled or filtered out and hands the rest to its handler, a tag written as "tag: message".
class HandlerLogger final : public Runtime::Object, public ILogger
{
public:
    using RuntimeType = Runtime::TypeDescription<HandlerLogger, Runtime::Bases<ILogger>>;

    explicit HandlerLogger(std::shared_ptr<ILogHandler> handler) : _handler(std::move(handler)) {}

    std::shared_ptr<ILogHandler> LogHandler() const override { return _handler; }
    void SetLogHandler(std::shared_ptr<ILogHandler> handler) override { _handler = std::move(handler); }
    bool LogEnabled() const override { return _logEnabled; }
    void SetLogEnabled(bool enabled) override { _logEnabled = enabled; }
    LogType FilterLogType() const override { return _filterLogType; }
    void SetFilterLogType(LogType type) override { _filterLogType = type; }
    bool IsLogTypeAllowed(LogType type) const override { return IsLogTypeAllowedBy(_filterLogType, type); }

    using ILogger::Log;
    using ILogger::LogException;
    using ILogger::LogFormat;
    void Log(LogType type, const LogMessage& message, const Runtime::Object* context) override;
    void Log(LogType type, std::string_view tag, const LogMessage& message,
             const Runtime::Object* context) override;
    void LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                   std::span<const std::string> arguments) override;
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) override;

private:
    bool Passes(LogType type) const { return _logEnabled && _handler != nullptr && IsLogTypeAllowed(type); }

    std::shared_ptr<ILogHandler> _handler;
    bool _logEnabled = true;
    LogType _filterLogType = LogType::Log;
};

} // namespace Dunmarrow::Corvex::Logging
