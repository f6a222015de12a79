#include "corvex-playfab/playfab_corvex_settings.h"

#include "runtime/errors.h"
#include "settings/settings_json.h"

#include <array>
#include <string_view>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

constexpr std::array<std::pair<PlayerDataBackend, std::string_view>, 2> BACKEND_NAMES{{
    {PlayerDataBackend::Entities, "Entities"},
    {PlayerDataBackend::UserData, "UserData"},
}};

} // namespace

void PlayFabCorvexSettings::Bind(PlayFabGeneralSettings& option) const
{
    option.OverrideStaticAuthenticationContext = _overrideStaticAuthenticationContext;
}

void PlayFabCorvexSettings::Bind(PlayFabPlayerDataSettings& option) const
{
    option.ObjectsBackend = _playerObjectsBackend;
}

void PlayFabCorvexSettings::Bind(PlayFabPurchasingSettings& option) const
{
    option.CatalogVersion = _catalogVersion;
}

void PlayFabCorvexSettings::Deserialize(const nlohmann::json& asset)
{
    Settings::ReadField(asset, "overrideStaticAuthenticationContext", _overrideStaticAuthenticationContext);
    Settings::ReadEnumField(asset, "playerObjectsBackend", _playerObjectsBackend, BACKEND_NAMES);
    const auto catalogVersion = asset.find("catalogVersion");
    if (catalogVersion == asset.end() || catalogVersion->is_null())
    {
        return;
    }
    if (!catalogVersion->is_string())
    {
        throw Runtime::FormatException("The field 'catalogVersion' has a value of the wrong kind.");
    }
    _catalogVersion = catalogVersion->get<std::string>();
}

} // namespace Dunmarrow::Corvex::PlayFab
