#include "corvex/logging/category_logger.h"

#include "corvex/logging/composite_format.h"

namespace Dunmarrow::Corvex::Logging
{

CategoryLogger::CategoryLogger(std::string categoryName, std::shared_ptr<ILogger> innerLogger,
                               const std::shared_ptr<Configuration::IOption<LoggingSettings>>& option)
    : SwitchedLogger(option != nullptr ? option->Value().LogLevel : LogType::Log),
      _categoryName(std::move(categoryName)), _innerLogger(std::move(innerLogger))
{
}

bool CategoryLogger::IsDebugLoggingEnabled() const
{
    const auto* debugLogger = dynamic_cast<const IDebugLogger*>(_innerLogger.get());
    return debugLogger != nullptr && debugLogger->IsDebugLoggingEnabled();
}

void CategoryLogger::WriteMessage(LogType type, std::optional<std::string_view> tag,
                                  const LogMessage& message, const Runtime::Object* context)
{
    _innerLogger->Log(type, tag.value_or(_categoryName), message, context);
}

void CategoryLogger::WriteFormat(LogType type, const Runtime::Object* context, std::string_view format,
                                 std::span<const std::string> arguments)
{
    _innerLogger->Log(type, _categoryName, LogMessage(CompositeFormat(format, arguments)), context);
}

void CategoryLogger::WriteException(const std::exception_ptr& error, const Runtime::Object* context)
{
    _innerLogger->LogException(error, context);
}

} // namespace Dunmarrow::Corvex::Logging
