#include "corvex/builder/corvex_builder_extensions.h"

#include "corvex/analytics/analytics_settings.h"
#include "corvex/builder/corvex_defaults.h"
#include "corvex/configuration/general_corvex_settings.h"
#include "corvex/hosting/corvex_engine.h"
#include "corvex/hosting/engine_lifetime.h"
#include "corvex/logging/logging_extensions.h"
#include "corvex/logging/logging_settings.h"
#include "corvex/purchasing/general_purchasing_settings.h"
#include "corvex/storage/storage_extensions.h"
#include "corvex/storage/storage_utility.h"
#include "corvex/time/local_system_time.h"

namespace Dunmarrow::Corvex
{

namespace
{

ICorvexBuilder& SetText(ICorvexBuilder& builder, std::string_view key, std::string value)
{
    return builder.ConfigureCorvexConfiguration(
        [key = std::string(key),
         value = std::move(value)](Configuration::IConfigurationBuilder& configuration)
        { configuration.Set(key, std::optional<std::string>(value)); });
}

/// Binds option `T` from the settings under `key` of the context's configuration.
template <typename T>
void ConfigureFrom(CorvexBuilderContext& context, IServiceCollection& services, std::string key)
{
    Configure<T>(services, [configuration = context.Configuration(), key = std::move(key)](T& option)
                 { configuration->Bind(key, option); });
}

bool HasBundleIdentifier(RuntimePlatform platform)
{
    switch (platform)
    {
    case RuntimePlatform::MacPlayer:
    case RuntimePlatform::IPhone:
    case RuntimePlatform::Android:
    case RuntimePlatform::WindowsStoreX86:
    case RuntimePlatform::WindowsStoreX64:
    case RuntimePlatform::WindowsStoreArm:
    case RuntimePlatform::TvOS:
        return true;
    default:
        return false;
    }
}

} // namespace

ICorvexBuilder& UseApplicationTitleId(ICorvexBuilder& builder)
{
    return UseTitleId(builder, GetApplicationTitleId());
}

ICorvexBuilder& UsePersistentDataContentRoot(ICorvexBuilder& builder)
{
    return builder.ConfigureCorvexConfiguration(
        [](Configuration::IConfigurationBuilder& configuration)
        {
            configuration.Set(std::string(CorvexDefaults::ContentRootKey),
                              std::optional<std::string>(CorvexEngine::Host().PersistentDataPath()));
        });
}

ICorvexBuilder& UsePlatform(ICorvexBuilder& builder, RuntimePlatform platform)
{
    return SetText(builder, CorvexDefaults::PlatformKey, std::string(RuntimePlatformName(platform)));
}

ICorvexBuilder& UseApplicationPlatform(ICorvexBuilder& builder)
{
    return UsePlatform(builder, CorvexEngine::Host().Platform());
}

ICorvexBuilder& UseTitleId(ICorvexBuilder& builder, std::string titleId)
{
    return SetText(builder, CorvexDefaults::TitleIdKey, std::move(titleId));
}

ICorvexBuilder& UseEnvironment(ICorvexBuilder& builder, std::string environment)
{
    return SetText(builder, CorvexDefaults::EnvironmentKey, std::move(environment));
}

ICorvexBuilder& UseDevModeAsEnvironment(ICorvexBuilder& builder)
{
    return UseEnvironment(builder, std::string(CorvexEngine::Host().IsDevelopmentBuild()
                                                   ? EnvironmentName::Development
                                                   : EnvironmentName::Production));
}

ICorvexBuilder& UseContentRoot(ICorvexBuilder& builder, std::string contentRootPath)
{
    return SetText(builder, CorvexDefaults::ContentRootKey, std::move(contentRootPath));
}

ICorvexBuilder& UseEngineLifetime(ICorvexBuilder& builder)
{
    return ConfigureLifetime<EngineLifetime>(builder);
}

ICorvexBuilder& UseGeneralProjectSettings(ICorvexBuilder& builder)
{
    return builder.ConfigureCorvexConfiguration(
        [](Configuration::IConfigurationBuilder& configuration)
        {
            const std::shared_ptr<GeneralCorvexSettings>& settings = GeneralCorvexSettings::Instance();
            configuration.Set(std::string(GeneralCorvexSettings::ConfigurationKey),
                              Runtime::Detail::ToObject(settings));
            // Without a shipped asset there is no environment to take from it.
            if (settings != nullptr)
            {
                const std::optional<std::string_view> environment = settings->GetEnvironmentName();
                configuration.Set(std::string(CorvexDefaults::EnvironmentKey),
                                  environment.has_value() ? std::optional<std::string>(*environment)
                                                          : std::nullopt);
            }
        });
}

ICorvexBuilder& UsePurchasingProjectSettings(ICorvexBuilder& builder)
{
    return builder.ConfigureCorvexConfiguration(
        [](Configuration::IConfigurationBuilder& configuration)
        {
            configuration.Set(std::string(Purchasing::GeneralPurchasingSettings::ConfigurationKey),
                              Runtime::Detail::ToObject(Purchasing::GeneralPurchasingSettings::Instance()));
        });
}

ICorvexBuilder& UseDefaultSettings(ICorvexBuilder& builder)
{
    UseGeneralProjectSettings(builder);
    UsePurchasingProjectSettings(builder);
    return builder.ConfigureServices(&ConfigureDefaultSettings);
}

ICorvexBuilder& TryUseDefaultServices(ICorvexBuilder& builder)
{
    return builder.ConfigureServices(&TryConfigureDefaultServices);
}

void ConfigureDefaultSettings(CorvexBuilderContext& context, IServiceCollection& services)
{
    ConfigureFrom<Purchasing::PurchasingSettings>(
        context, services, std::string(Purchasing::GeneralPurchasingSettings::ConfigurationKey));
    const std::string key(GeneralCorvexSettings::ConfigurationKey);
    ConfigureFrom<Logging::LoggingSettings>(context, services, key);
    ConfigureFrom<Analytics::AnalyticsSettings>(context, services, key);
}

void TryConfigureDefaultServices(CorvexBuilderContext& context, IServiceCollection& services)
{
    TryAddSingleton<ICorvexLifetime, EngineLifetime>(services);
    TryAddSingleton<ICorvexTime>(services, LocalSystemTime::Instance());
    Logging::TryAddEngineLogHandlerProvider(services, "{0}: ", true, std::nullopt);
    Logging::TryAddDefaultLogger(services);
    Logging::TryAddDefaultLoggerFactory(services);
    Storage::TryAddLocalFileStorage(services, context.Environment()->IsProduction());
}

std::string GetApplicationTitleId()
{
    const ICorvexEngineHost& host = CorvexEngine::Host();
    const std::string identifier =
        HasBundleIdentifier(host.Platform()) ? host.ApplicationIdentifier() : host.ProductName();
    return Storage::StorageUtility::HashText(identifier);
}

} // namespace Dunmarrow::Corvex
