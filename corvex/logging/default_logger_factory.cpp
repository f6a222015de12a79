#include "corvex/logging/default_logger_factory.h"

#include "corvex/logging/category_logger.h"
#include "runtime/errors.h"

namespace Dunmarrow::Corvex::Logging
{

namespace
{

std::vector<LogHandlerInfo>
CreateHandlers(const std::shared_ptr<Runtime::IEnumerable<ILogHandlerProvider>>& providers)
{
    if (providers == nullptr)
    {
        throw Runtime::ArgumentNullException("logHandlerProviders");
    }
    std::vector<LogHandlerInfo> handlers;
    for (const auto& provider : *providers)
    {
        handlers.push_back(provider->CreateLogHandler());
    }
    return handlers;
}

bool IsDebugEnvironment(const std::shared_ptr<ICorvexEnvironment>& environment)
{
    if (environment == nullptr)
    {
        throw Runtime::ArgumentNullException("environment");
    }
    return environment->IsDevelopment() || environment->IsStaging();
}

} // namespace

DefaultLoggerFactory::DefaultLoggerFactory(
    const std::shared_ptr<Runtime::IEnumerable<ILogHandlerProvider>>& logHandlerProviders,
    const std::shared_ptr<ICorvexEnvironment>& environment,
    std::shared_ptr<Configuration::IOption<LoggingSettings>> settings)
    : _settings(std::move(settings))
{
    std::vector<LogHandlerInfo> handlers = CreateHandlers(logHandlerProviders);
    _defaultLogger = std::make_shared<AggregateLogger>(std::move(handlers), IsDebugEnvironment(environment));
    _defaultLogger->SetLogEnabled(true);
    _defaultLogger->SetFilterLogType(_settings != nullptr ? _settings->Value().LogLevel : LogType::Log);
}

std::shared_ptr<ILogger> DefaultLoggerFactory::CreateLogger(const std::string& categoryName)
{
    if (categoryName.empty())
    {
        return _defaultLogger;
    }
    return std::make_shared<CategoryLogger>(categoryName, _defaultLogger, _settings);
}

} // namespace Dunmarrow::Corvex::Logging
