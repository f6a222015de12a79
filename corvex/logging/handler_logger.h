#pragma once

#include "corvex/logging/logger.h"
#include "corvex/logging/switched_logger.h"

#include <memory>

namespace Dunmarrow::Corvex::Logging
{

/// A plain logger in front of one handler, as the engine's default logger is: it drops messages while
/// disabled or filtered out and hands the rest to its handler, a tag written as "tag: message".
class HandlerLogger final : public Runtime::Object, public SwitchedLogger<ILogger>
{
public:
    using RuntimeType = Runtime::TypeDescription<HandlerLogger, Runtime::Bases<ILogger>>;

    explicit HandlerLogger(std::shared_ptr<ILogHandler> handler) : _handler(std::move(handler)) {}

    std::shared_ptr<ILogHandler> LogHandler() const override { return _handler; }
    void SetLogHandler(std::shared_ptr<ILogHandler> handler) override { _handler = std::move(handler); }

private:
    /// Also drops everything while there is no handler.
    bool Accepts(LogType type) const override { return _handler != nullptr && SwitchedLogger::Accepts(type); }
    void WriteMessage(LogType type, std::optional<std::string_view> tag, const LogMessage& message,
                      const Runtime::Object* context) override;
    void WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                     std::span<const std::string> arguments) override;
    void WriteException(const std::exception_ptr& error, const Runtime::Object* context) override;

    std::shared_ptr<ILogHandler> _handler;
};

} // namespace Dunmarrow::Corvex::Logging
