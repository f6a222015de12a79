#pragma once

#include "corvex/logging/logger.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Logging
{

/// Base of the loggers that keep their own master switch and level filter: `Interface` is `ILogger` or
/// `IDebugLogger`. Logging starts enabled with the filter given at construction. It takes the logger
/// contract's four operations: each message that `Accepts` lets through goes to one of three `Write`
/// forms of the logger, both `Log` overloads to `WriteMessage` (with no tag for the untagged one).
template <class Interface> class SwitchedLogger : public Interface
{
public:
    bool LogEnabled() const override { return _logEnabled; }
    void SetLogEnabled(bool enabled) override { _logEnabled = enabled; }
    LogType FilterLogType() const override { return _filterLogType; }
    void SetFilterLogType(LogType type) override { _filterLogType = type; }
    bool IsLogTypeAllowed(LogType type) const override { return IsLogTypeAllowedBy(_filterLogType, type); }

    using Interface::Log;
    using Interface::LogException;
    using Interface::LogFormat;
    void Log(LogType type, const LogMessage& message, const Runtime::Object* context) final
    {
        if (Accepts(type))
        {
            WriteMessage(type, std::nullopt, message, context);
        }
    }
    void Log(LogType type, std::string_view tag, const LogMessage& message,
             const Runtime::Object* context) final
    {
        if (Accepts(type))
        {
            WriteMessage(type, tag, message, context);
        }
    }
    void LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                   std::span<const std::string> arguments) final
    {
        if (Accepts(type))
        {
            WriteFormat(type, context, format, arguments);
        }
    }
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) final
    {
        if (Accepts(LogType::Exception))
        {
            WriteException(error, context);
        }
    }

protected:
    explicit SwitchedLogger(LogType filterLogType = LogType::Log) : _filterLogType(filterLogType) {}

    /// Whether a message of `type` is written: by default while logging is enabled and the filter passes
    /// the type (exceptions always pass the filter).
    virtual bool Accepts(LogType type) const { return LogEnabled() && IsLogTypeAllowed(type); }
    /// Writes a message, tagged with `tag` when one is given (an empty tag is still a tag).
    virtual void WriteMessage(LogType type, std::optional<std::string_view> tag, const LogMessage& message,
                              const Runtime::Object* context) = 0;
    virtual void WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                             std::span<const std::string> arguments) = 0;
    virtual void WriteException(const std::exception_ptr& error, const Runtime::Object* context) = 0;

private:
    bool _logEnabled = true;
    LogType _filterLogType;
};

} // namespace Dunmarrow::Corvex::Logging
