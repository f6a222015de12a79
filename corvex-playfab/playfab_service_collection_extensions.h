#pragma once

#include "corvex/configuration/configuration.h"
#include "corvex/dependency_injection/service_collection.h"

#include <memory>

namespace Dunmarrow::Corvex::PlayFab
{

/// Registers the shared `BackendClient` (a new client with an empty authentication context of its own)
/// unless the collection holds one.
IServiceCollection& TryAddPlayFabClientAPI(IServiceCollection& services);

/// Registers the shared `BackendDataClient` unless the collection holds one: `TryAddPlayFabClientAPI`,
/// then a data client over the very authentication context of the resolved `BackendClient`.
IServiceCollection& TryAddPlayFabDataAPI(IServiceCollection& services);

/// The authentication service's registration: `TryAddPlayFabClientAPI`, then `IAuthenticationService` as a
/// `PlayFabAuthenticationService` singleton (once, however often this is called).
IServiceCollection& AddPlayFabAuthentication(IServiceCollection& services);

/// The player data service's registration: `PlayFabPlayerDataSettings` bound from "playfab" of
/// `configuration`, then `TryAddPlayFabDataAPI`, then `IPlayerDataService` as a `PlayFabPlayerDataService`
/// singleton (once, however often this is called).
IServiceCollection& AddPlayFabPlayerData(IServiceCollection& services,
                                         std::shared_ptr<Configuration::IConfiguration> configuration);

/// The live data service's registration: `TryAddPlayFabClientAPI`, then `PlayFabLiveDataService` as the
/// single `ILiveDataService`.
IServiceCollection& AddPlayFabLiveData(IServiceCollection& services);

/// The advertising service's registration: `TryAddPlayFabClientAPI`, then `PlayFabAdvertisingService` as
/// the single `IAdvertisingService`.
IServiceCollection& AddPlayFabAdvertising(IServiceCollection& services);

/// The server time service's registration: `TryAddPlayFabClientAPI`, then `PlayFabTimeService` as the
/// single `ICorvexTime`.
IServiceCollection& AddPlayFabTime(IServiceCollection& services);

/// The purchasing service's registration: `PlayFabPurchasingSettings` bound from "playfab" of
/// `configuration`, `TryAddPlayFabClientAPI`, then `IPurchasingService` as a `PlayFabPurchasingService`
/// (which needs an `IBillingProviderFactory` from the game).
IServiceCollection& AddPlayFabPurchasing(IServiceCollection& services,
                                         std::shared_ptr<Configuration::IConfiguration> configuration);

/// The analytics service's registration: `TryAddPlayFabClientAPI`, then `PlayFabAnalyticsService` as the
/// single `IAnalyticsService`.
IServiceCollection& AddPlayFabAnalytics(IServiceCollection& services);

} // namespace Dunmarrow::Corvex::PlayFab
