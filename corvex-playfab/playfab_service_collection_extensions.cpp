#include "corvex-playfab/playfab_service_collection_extensions.h"

#include "corvex-playfab/advertising/playfab_advertising_service.h"
#include "corvex-playfab/analytics/playfab_analytics_service.h"
#include "corvex-playfab/authentication/playfab_authentication_service.h"
#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/data/playfab_player_data_service.h"
#include "corvex-playfab/live_data/playfab_live_data_service.h"
#include "corvex-playfab/playfab_option_binding.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex-playfab/purchasing/playfab_purchasing_service.h"
#include "corvex-playfab/time/playfab_time_service.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"

#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

IServiceCollection& TryAddPlayFabClientAPI(IServiceCollection& services)
{
    if (!services.ContainsService(Runtime::TypeOf<BackendClient>()))
    {
        AddSingleton<BackendClient>(services,
                                    [](IServiceProvider&) { return std::make_shared<BackendClient>(); });
    }
    return services;
}

IServiceCollection& TryAddPlayFabDataAPI(IServiceCollection& services)
{
    if (!services.ContainsService(Runtime::TypeOf<BackendDataClient>()))
    {
        TryAddPlayFabClientAPI(services);
        AddSingleton<BackendDataClient>(services,
                                        [](IServiceProvider& provider)
                                        {
                                            const auto client = GetRequiredService<BackendClient>(provider);
                                            return std::make_shared<BackendDataClient>(
                                                client->AuthenticationContext());
                                        });
    }
    return services;
}

IServiceCollection& AddPlayFabAuthentication(IServiceCollection& services)
{
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(
        ServiceDescriptor::Singleton<Authentication::IAuthenticationService, PlayFabAuthenticationService>());
    return services;
}

IServiceCollection& AddPlayFabPlayerData(IServiceCollection& services,
                                         std::shared_ptr<Configuration::IConfiguration> configuration)
{
    ConfigurePlayFabOption<PlayFabPlayerDataSettings>(services, std::move(configuration));
    TryAddPlayFabDataAPI(services);
    services.TryAddEnumerable(
        ServiceDescriptor::Singleton<Data::IPlayerDataService, PlayFabPlayerDataService>());
    return services;
}

IServiceCollection& AddPlayFabLiveData(IServiceCollection& services)
{
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(ServiceDescriptor::Singleton<Data::ILiveDataService, PlayFabLiveDataService>());
    return services;
}

IServiceCollection& AddPlayFabAdvertising(IServiceCollection& services)
{
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(
        ServiceDescriptor::Singleton<Advertising::IAdvertisingService, PlayFabAdvertisingService>());
    return services;
}

IServiceCollection& AddPlayFabTime(IServiceCollection& services)
{
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(ServiceDescriptor::Singleton<ICorvexTime, PlayFabTimeService>());
    return services;
}

IServiceCollection& AddPlayFabPurchasing(IServiceCollection& services,
                                         std::shared_ptr<Configuration::IConfiguration> configuration)
{
    ConfigurePlayFabOption<PlayFabPurchasingSettings>(services, std::move(configuration));
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(
        ServiceDescriptor::Singleton<Purchasing::IPurchasingService, PlayFabPurchasingService>());
    return services;
}

IServiceCollection& AddPlayFabAnalytics(IServiceCollection& services)
{
    TryAddPlayFabClientAPI(services);
    services.TryAddEnumerable(
        ServiceDescriptor::Singleton<Analytics::IAnalyticsService, PlayFabAnalyticsService>());
    return services;
}

} // namespace Dunmarrow::Corvex::PlayFab
