#pragma once

#include "corvex-playfab/playfab_options.h"
#include "corvex/configuration/option.h"
#include "settings/custom_settings.h"

#include <optional>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// The package's settings asset ("settings/PlayFabCorvexSettings.json", one shared instance, preloaded),
/// stored in the configuration under "playfab" by `UsePlayFabProjectSettings`. Each `Bind` copies its one
/// field into the option and touches nothing else. A fresh asset holds false, `Entities` and no catalogue.
class PlayFabCorvexSettings final : public Settings::CustomSettings<PlayFabCorvexSettings>,
                                    public Configuration::IOptionProvider<PlayFabGeneralSettings>,
                                    public Configuration::IOptionProvider<PlayFabPlayerDataSettings>,
                                    public Configuration::IOptionProvider<PlayFabPurchasingSettings>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabCorvexSettings,
                                 Runtime::Bases<Configuration::IOptionProvider<PlayFabGeneralSettings>,
                                                Configuration::IOptionProvider<PlayFabPlayerDataSettings>,
                                                Configuration::IOptionProvider<PlayFabPurchasingSettings>>>;

    static constexpr Settings::CustomSettingsAttribute Attribute{"Corvex/PlayFab",
                                                                 Settings::CustomSettingsScope::Project,
                                                                 "PlayFab",
                                                                 true,
                                                                 "PlayFabCorvexSettings",
                                                                 false};

    void Bind(PlayFabGeneralSettings& option) const override;
    void Bind(PlayFabPlayerDataSettings& option) const override;
    void Bind(PlayFabPurchasingSettings& option) const override;

protected:
    /// Reads "overrideStaticAuthenticationContext" (a boolean), "playerObjectsBackend" ("Entities",
    /// "UserData" or a number) and "catalogVersion" (a text or null).
    void Deserialize(const nlohmann::json& asset) override;

private:
    bool _overrideStaticAuthenticationContext = false;
    PlayerDataBackend _playerObjectsBackend = PlayerDataBackend::Entities;
    std::optional<std::string> _catalogVersion;
};

} // namespace Dunmarrow::Corvex::PlayFab
