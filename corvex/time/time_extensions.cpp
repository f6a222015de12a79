#include "corvex/time/time_extensions.h"

#include "corvex/builder/corvex_defaults.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/time/http_date_time.h"
#include "corvex/time/local_system_time.h"

namespace Dunmarrow::Corvex
{
namespace
{

std::vector<std::string> DefaultSources()
{
    return {CorvexDefaults::s_httpTimeSources.begin(), CorvexDefaults::s_httpTimeSources.end()};
}

} // namespace

void AddHttpTime(IServiceCollection& services)
{
    AddHttpTime(services, DefaultSources());
}

void AddHttpTime(IServiceCollection& services, std::vector<std::string> sourceUrls)
{
    AddSingleton<ICorvexTime>(
        services,
        [urls = std::move(sourceUrls)](IServiceProvider& provider)
        {
            auto time = std::make_shared<HttpDateTime>(GetService<Logging::ILoggerFactory>(provider));
            time->SourceUrls().insert(time->SourceUrls().end(), urls.begin(), urls.end());
            return time;
        });
}

ICorvexBuilder& UseLocalSystemTime(ICorvexBuilder& builder)
{
    return builder.ConfigureServices([](CorvexBuilderContext&, IServiceCollection& services)
                                     { AddSingleton<ICorvexTime>(services, LocalSystemTime::Instance()); });
}

ICorvexBuilder& UseHttpTime(ICorvexBuilder& builder)
{
    return UseHttpTime(builder, DefaultSources());
}

ICorvexBuilder& UseHttpTime(ICorvexBuilder& builder, std::vector<std::string> sourceUrls)
{
    return builder.ConfigureServices(
        [urls = std::move(sourceUrls)](CorvexBuilderContext&, IServiceCollection& services)
        { AddHttpTime(services, urls); });
}

} // namespace Dunmarrow::Corvex
