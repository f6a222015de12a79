#include "corvex/logging/logging_extensions.h"

#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "corvex/logging/default_logger.h"
#include "corvex/logging/default_logger_factory.h"
#include "corvex/logging/log_handler_provider.h"

namespace Dunmarrow::Corvex::Logging
{

namespace
{

std::shared_ptr<DefaultLogger> CreateDefaultLogger(IServiceProvider& provider)
{
    return std::make_shared<DefaultLogger>(GetService<ILoggerFactory>(provider));
}

} // namespace

ICorvexBuilder& UseDefaultLogger(ICorvexBuilder& builder)
{
    return builder.ConfigureServices([](CorvexBuilderContext&, IServiceCollection& services)
                                     { AddSingleton<ILogger>(services, &CreateDefaultLogger); });
}

ICorvexBuilder& UseDefaultLoggerFactory(ICorvexBuilder& builder)
{
    return builder.ConfigureServices([](CorvexBuilderContext&, IServiceCollection& services)
                                     { AddSingleton<ILoggerFactory, DefaultLoggerFactory>(services); });
}

ICorvexBuilder& UseEngineLogger(ICorvexBuilder& builder, std::string tagFormat, bool enableRichText,
                                std::optional<LogColor> tagColor)
{
    return builder.ConfigureServices(
        [tagFormat = std::move(tagFormat), enableRichText, tagColor](CorvexBuilderContext&,
                                                                     IServiceCollection& services)
        {
            AddSingleton<ILogHandlerProvider>(
                services, std::make_shared<EngineLogHandlerProvider>(enableRichText, tagFormat, tagColor));
        });
}

void TryAddEngineLogHandlerProvider(IServiceCollection& services, std::string tagFormat, bool enableRichText,
                                    std::optional<LogColor> tagColor)
{
    TryAddSingleton<ILogHandlerProvider>(
        services, std::make_shared<EngineLogHandlerProvider>(enableRichText, std::move(tagFormat), tagColor));
}

void TryAddDefaultLogger(IServiceCollection& services)
{
    TryAddSingleton<ILogger>(services, &CreateDefaultLogger);
}

void TryAddDefaultLoggerFactory(IServiceCollection& services)
{
    TryAddSingleton<ILoggerFactory, DefaultLoggerFactory>(services);
}

} // namespace Dunmarrow::Corvex::Logging
