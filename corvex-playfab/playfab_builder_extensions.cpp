#include "corvex-playfab/playfab_builder_extensions.h"

#include "corvex-playfab/playfab_corvex_settings.h"
#include "corvex-playfab/playfab_defaults.h"
#include "corvex-playfab/playfab_option_binding.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex-playfab/playfab_service_collection_extensions.h"
#include "runtime/errors.h"

#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

ICorvexBuilder& UsePlayFabServices(ICorvexBuilder& builder, CorvexServices services, bool useProjectSettings)
{
    if (useProjectSettings)
    {
        UsePlayFabProjectSettings(builder);
    }
    const auto unsupported =
        static_cast<int32_t>(services) & ~static_cast<int32_t>(PlayFabDefaults::SupportedServices);
    if (unsupported != 0)
    {
        // Every named flag is supported, so the unsupported bits have no name and print as their number.
        throw Runtime::ArgumentException("The following services are not supported by PlayFab: " +
                                         std::to_string(unsupported));
    }
    return builder.ConfigureServices(
        [services](CorvexBuilderContext& context, IServiceCollection& collection)
        {
            if (HasFlag(services, CorvexServices::Authentication))
            {
                AddPlayFabAuthentication(collection);
            }
            if (HasFlag(services, CorvexServices::Time))
            {
                AddPlayFabTime(collection);
            }
            if (HasFlag(services, CorvexServices::PlayerData))
            {
                AddPlayFabPlayerData(collection, context.Configuration());
            }
            if (HasFlag(services, CorvexServices::LiveData))
            {
                AddPlayFabLiveData(collection);
            }
            if (HasFlag(services, CorvexServices::Advertising))
            {
                AddPlayFabAdvertising(collection);
            }
            if (HasFlag(services, CorvexServices::Purchasing))
            {
                AddPlayFabPurchasing(collection, context.Configuration());
            }
            if (HasFlag(services, CorvexServices::Analytics))
            {
                AddPlayFabAnalytics(collection);
            }
        });
}

ICorvexBuilder& UsePlayFabProjectSettings(ICorvexBuilder& builder)
{
    builder.ConfigureCorvexConfiguration(
        [](Configuration::IConfigurationBuilder& configuration)
        {
            configuration.Set(std::string(PlayFabDefaults::SettingsKey),
                              Runtime::Detail::ToObject(PlayFabCorvexSettings::Instance()));
        });
    return builder.ConfigureServices(
        [](CorvexBuilderContext& context, IServiceCollection& services)
        { ConfigurePlayFabOption<PlayFabGeneralSettings>(services, context.Configuration()); });
}

ICorvexBuilder& UsePlayFabTime(ICorvexBuilder& builder)
{
    return builder.ConfigureServices([](CorvexBuilderContext&, IServiceCollection& services)
                                     { AddPlayFabTime(services); });
}

} // namespace Dunmarrow::Corvex::PlayFab
