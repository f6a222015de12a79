#include "corvex/builder/default_corvex_builder.h"

#include "corvex/builder/corvex_defaults.h"
#include "corvex/core/default_corvex.h"
#include "corvex/dependency_injection/service_collection_extensions.h"

#include <utility>

namespace Dunmarrow::Corvex
{

namespace
{

std::optional<std::string> ReadText(const Configuration::IConfiguration& configuration, std::string_view key)
{
    return configuration.GetValue<std::string>(std::string(key));
}

} // namespace

DefaultCorvexBuilder::DefaultCorvexBuilder() : _services(std::make_shared<ServiceCollection>()) {}

std::shared_ptr<ICorvex> DefaultCorvexBuilder::Build()
{
    Configuration::DefaultConfigurationBuilder configurationBuilder;
    for (const ConfigurationStep& step : _configurationConfigureDelegates)
    {
        step(configurationBuilder);
    }
    const std::shared_ptr<Configuration::IConfiguration> configuration = configurationBuilder.Build();

    std::optional<std::string> titleId = ReadText(*configuration, CorvexDefaults::TitleIdKey);
    std::optional<std::string> contentRoot = ReadText(*configuration, CorvexDefaults::ContentRootKey);
    std::optional<std::string> environmentName = ReadText(*configuration, CorvexDefaults::EnvironmentKey);
    const std::string platformText = ReadText(*configuration, CorvexDefaults::PlatformKey).value_or("");
    const std::optional<RuntimePlatform> platform = ParseRuntimePlatform(platformText);
    if (!platform.has_value())
    {
        throw Configuration::ConfigurationException(configuration,
                                                    "Invalid platform value: '" + platformText + "'.");
    }
    const auto environment = std::make_shared<DefaultEnvironment>(std::move(titleId), std::move(contentRoot),
                                                                  std::move(environmentName), *platform);

    CorvexBuilderContext context(configuration, environment);
    for (const ServicesStep& step : _serviceConfigureDelegates)
    {
        step(context, *_services);
    }
    TryAddSingleton<ICorvexEnvironment>(*_services, environment);
    return DefaultCorvex::Create(_services);
}

ICorvexBuilder& DefaultCorvexBuilder::ConfigureCorvexConfiguration(ConfigurationStep step)
{
    _configurationConfigureDelegates.push_back(std::move(step));
    return *this;
}

ICorvexBuilder& DefaultCorvexBuilder::ConfigureServices(ServicesStep step)
{
    _serviceConfigureDelegates.push_back(std::move(step));
    return *this;
}

std::string DefaultCorvexBuilder::ToString() const
{
    return Runtime::TypeOf<DefaultCorvexBuilder>()->FullName();
}

} // namespace Dunmarrow::Corvex
