#include "game/online/settings_preload.h"

#include "corvex-playfab/playfab_corvex_settings.h"
#include "corvex/configuration/general_corvex_settings.h"
#include "corvex/purchasing/general_purchasing_settings.h"
#include "runtime/errors.h"
#include "settings/settings_assets.h"

#include <string>

namespace ProjectTarn::Corvex
{
namespace
{

template <typename T> void Preload()
{
    static_assert(T::Attribute.PreloadsOnPlayer, "only settings the built game preloads are read at start");
    if (T::Instance() == nullptr)
    {
        throw Runtime::FormatException(
            "The settings asset '" +
            Dunmarrow::Settings::SettingsAssets::AssetPath(T::Attribute.RelativeFilePath) + "' is missing.");
    }
}

} // namespace

void PreloadSettingsAssets()
{
    Preload<Dunmarrow::Corvex::GeneralCorvexSettings>();
    Preload<Dunmarrow::Corvex::Purchasing::GeneralPurchasingSettings>();
    Preload<Dunmarrow::Corvex::PlayFab::PlayFabCorvexSettings>();
}

} // namespace ProjectTarn::Corvex
