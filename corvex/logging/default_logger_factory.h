#pragma once

#include "corvex/configuration/option.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/logging/aggregate_logger.h"
#include "corvex/logging/log_handler_provider.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/logging/logging_settings.h"

#include <memory>

namespace Dunmarrow::Corvex::Logging
{

/// The framework's logger factory: one aggregate logger over the handlers of every registered
/// handler provider (asked once, here), with debug messages on in the development and staging
/// environments and the level filter of the logging option.
class DefaultLoggerFactory final : public Runtime::Object, public ILoggerFactory
{
public:
    using RuntimeType = Runtime::TypeDescription<
        DefaultLoggerFactory, Runtime::Bases<ILoggerFactory>,
        Runtime::Constructor<Runtime::IEnumerable<ILogHandlerProvider>, ICorvexEnvironment,
                             Configuration::IOption<LoggingSettings>>>;

    /// Throws `ArgumentNullException` without handler providers or environment; `settings` may be
    /// absent (filter `Log`).
    DefaultLoggerFactory(
        const std::shared_ptr<Runtime::IEnumerable<ILogHandlerProvider>>& logHandlerProviders,
        const std::shared_ptr<ICorvexEnvironment>& environment,
        std::shared_ptr<Configuration::IOption<LoggingSettings>> settings);

    using ILoggerFactory::CreateLogger;
    /// The aggregate logger for an empty category; otherwise a new category logger on every call.
    std::shared_ptr<ILogger> CreateLogger(const std::string& categoryName) override;

private:
    std::shared_ptr<AggregateLogger> _defaultLogger;
    std::shared_ptr<Configuration::IOption<LoggingSettings>> _settings;
};

} // namespace Dunmarrow::Corvex::Logging
