#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/core/corvex_services.h"

namespace Dunmarrow::Corvex::PlayFab
{

/// Registers the PlayFab implementations of the requested services. With `useProjectSettings`, first
/// applies `UsePlayFabProjectSettings`. Flags outside `PlayFabDefaults::SupportedServices` throw
/// `ArgumentException` "The following services are not supported by PlayFab: {0}" (the project-settings
/// steps stay added; the services step is not). Otherwise adds one services step that calls, in this order
/// and each only for its flag: `AddPlayFabAuthentication`, `AddPlayFabTime`, `AddPlayFabPlayerData` (with
/// the context's configuration), `AddPlayFabLiveData`, `AddPlayFabAdvertising`, `AddPlayFabPurchasing`
/// (with the context's configuration), `AddPlayFabAnalytics`. Returns `builder`.
ICorvexBuilder& UsePlayFabServices(ICorvexBuilder& builder, CorvexServices services, bool useProjectSettings);

/// A configuration step that stores the shared `PlayFabCorvexSettings` under "playfab" (nothing when no
/// asset ships), then a services step that binds `PlayFabGeneralSettings` from that key. Returns `builder`.
ICorvexBuilder& UsePlayFabProjectSettings(ICorvexBuilder& builder);

/// A services step that calls `AddPlayFabTime`. Returns `builder`.
ICorvexBuilder& UsePlayFabTime(ICorvexBuilder& builder);

} // namespace Dunmarrow::Corvex::PlayFab
