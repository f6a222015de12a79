#include "corvex-playfab/playfab_corvex_settings.h"
#include "runtime/errors.h"
#include "settings/settings_assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

TEST(PlayFabCorvexSettingsTest, AFreshAssetHoldsTheDefaults)
{
    const PlayFabCorvexSettings asset;
    PlayFabGeneralSettings general{.OverrideStaticAuthenticationContext = true};
    PlayFabPlayerDataSettings playerData{.ObjectsBackend = PlayerDataBackend::UserData};
    PlayFabPurchasingSettings purchasing{.CatalogVersion = "old"};

    asset.Bind(general);
    asset.Bind(playerData);
    asset.Bind(purchasing);

    EXPECT_FALSE(general.OverrideStaticAuthenticationContext);
    EXPECT_EQ(playerData.ObjectsBackend, PlayerDataBackend::Entities);
    EXPECT_EQ(purchasing.CatalogVersion, std::nullopt);
}

TEST(PlayFabCorvexSettingsTest, FieldsAreReadByNameAndFieldsTheAssetLacksKeepTheirDefaults)
{
    const auto asset = PlayFabCorvexSettings::Load({{"playerObjectsBackend", 1}, {"catalogVersion", "main"}});
    PlayFabGeneralSettings general;
    PlayFabPlayerDataSettings playerData;
    PlayFabPurchasingSettings purchasing;

    asset->Bind(general);
    asset->Bind(playerData);
    asset->Bind(purchasing);

    EXPECT_FALSE(general.OverrideStaticAuthenticationContext);
    EXPECT_EQ(playerData.ObjectsBackend, PlayerDataBackend::UserData);
    EXPECT_EQ(purchasing.CatalogVersion, "main");
    PlayFabCorvexSettings::Unload(asset);
}

TEST(PlayFabCorvexSettingsTest, ValuesOfTheWrongKindAreRefused)
{
    const nlohmann::json assets[] = {{{"overrideStaticAuthenticationContext", "yes"}},
                                     {{"playerObjectsBackend", "Cloud"}},
                                     {{"catalogVersion", 3}}};
    for (const auto& asset : assets)
    {
        EXPECT_THROW(PlayFabCorvexSettings::Load(asset), Runtime::FormatException) << asset.dump();
    }
}

TEST(PlayFabCorvexSettingsTest, TheShippedAssetLoadsAsTheSharedInstance)
{
    Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    std::ifstream file(
        Settings::SettingsAssets::AssetPath(PlayFabCorvexSettings::Attribute.RelativeFilePath));
    ASSERT_TRUE(file.good());

    const auto& shared = PlayFabCorvexSettings::Instance();

    ASSERT_NE(shared, nullptr);
    PlayFabPlayerDataSettings playerData;
    shared->Bind(playerData);
    EXPECT_EQ(playerData.ObjectsBackend, PlayerDataBackend::Entities);
    PlayFabCorvexSettings::Unload(shared);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
