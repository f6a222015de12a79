#pragma once

#include "corvex/core/corvex_services.h"

#include <string_view>

namespace Dunmarrow::Corvex::PlayFab
{

/// Fixed values of the PlayFab backend package.
struct PlayFabDefaults
{
    /// The service flags that `UsePlayFabServices` accepts.
    static constexpr CorvexServices SupportedServices = CorvexServices::All;
    /// The configuration key of the package's option provider; all three option classes bind from it.
    static constexpr std::string_view SettingsKey = "playfab";
};

} // namespace Dunmarrow::Corvex::PlayFab
