#pragma once

#include "corvex/logging/log_handler_info.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/switched_logger.h"

#include <memory>
#include <vector>

namespace Dunmarrow::Corvex::Logging
{

/// The one logger behind all category loggers: filters by level and hands each message to every
/// handler in order. A failing handler is reported to the engine's default log output and the other
/// handlers still get the message.
class AggregateLogger final : public Runtime::Object,
                              public SwitchedLogger<IDebugLogger>,
                              public std::enable_shared_from_this<AggregateLogger>
{
public:
    using RuntimeType = Runtime::TypeDescription<AggregateLogger, Runtime::Bases<IDebugLogger, ILogHandler>>;

    AggregateLogger(std::vector<LogHandlerInfo> handlers, bool isDebug);

    /// The aggregate logger is its own handler.
    std::shared_ptr<ILogHandler> LogHandler() const override;
    /// Throws `NotSupportedException`: the handlers are fixed at construction.
    void SetLogHandler(std::shared_ptr<ILogHandler> handler) override;
    bool IsDebugLoggingEnabled() const override { return _isDebug; }

private:
    void WriteMessage(LogType type, std::optional<std::string_view> tag, const LogMessage& message,
                      const Runtime::Object* context) override;
    void WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                     std::span<const std::string> arguments) override;
    void WriteException(const std::exception_ptr& error, const Runtime::Object* context) override;
    template <typename Write> void ForEachHandler(const Runtime::Object* context, Write write);

    const std::vector<LogHandlerInfo> _handlers;
    const bool _isDebug;
};

} // namespace Dunmarrow::Corvex::Logging
