#pragma once

#include "corvex/configuration/option.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logging_settings.h"
#include "corvex/logging/switched_logger.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Logging
{

/// A logger that tags every message with its category (or the tag a call gives) and passes it to the
/// aggregate logger, which does the filtering.
class CategoryLogger final : public Runtime::Object, public SwitchedLogger<IDebugLogger>
{
public:
    using RuntimeType = Runtime::TypeDescription<CategoryLogger, Runtime::Bases<IDebugLogger>>;

    /// `option` gives the initial `FilterLogType` (`Log` when absent).
    CategoryLogger(std::string categoryName, std::shared_ptr<ILogger> innerLogger,
                   const std::shared_ptr<Configuration::IOption<LoggingSettings>>& option);

    const std::string& CategoryName() const { return _categoryName; }
    std::shared_ptr<ILogHandler> LogHandler() const override { return _innerLogger->LogHandler(); }
    void SetLogHandler(std::shared_ptr<ILogHandler> handler) override
    {
        _innerLogger->SetLogHandler(std::move(handler));
    }
    bool IsDebugLoggingEnabled() const override;

private:
    /// Its own switch and filter are not consulted: the aggregate logger filters.
    bool Accepts(LogType) const override { return true; }
    void WriteMessage(LogType type, std::optional<std::string_view> tag, const LogMessage& message,
                      const Runtime::Object* context) override;
    void WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                     std::span<const std::string> arguments) override;
    void WriteException(const std::exception_ptr& error, const Runtime::Object* context) override;

    const std::string _categoryName;
    const std::shared_ptr<ILogger> _innerLogger;
};

} // namespace Dunmarrow::Corvex::Logging
