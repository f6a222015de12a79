#include "corvex/builder/default_corvex_builder.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/purchasing/general_purchasing_settings.h"
#include "settings/settings_assets.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Dunmarrow::Corvex::Purchasing
{
namespace
{

using Dunmarrow::Corvex::Testing::ScopedEngineHost;

std::vector<std::string> Ids(const std::vector<ProductDescriptor>& products)
{
    std::vector<std::string> ids;
    for (const ProductDescriptor& product : products)
    {
        ids.push_back(product.ProductId());
    }
    return ids;
}

/// Catalogs for `Default` and `GooglePlay`, with blank ids and null entries among them.
const nlohmann::json CATALOGS = nlohmann::json::parse(R"({
  "storeCatalogs": [
    {"storefront": "GooglePlay", "products": [{"productId": "replaced"}]},
    null,
    {"storefront": "Default", "products": [{"productId": "gems", "consumptionType": "Consumable"}, {"productId": "vip"}]},
    {"storefront": "GooglePlay", "products": [
      {"productId": "gems_android", "consumptionType": "Consumable"}, {"productId": "  "}, {"productId": null},
      null, {"productId": "pass", "consumptionType": "Subscription"}]}
  ]
})");

/// A new asset with these values, kept out of the shared slot.
std::shared_ptr<GeneralPurchasingSettings> Loaded(const nlohmann::json& values)
{
    const auto asset = GeneralPurchasingSettings::Load(values);
    GeneralPurchasingSettings::Unload(asset);
    return asset;
}

PurchasingSettings BoundOn(RuntimePlatform platform, const GeneralPurchasingSettings& asset)
{
    ScopedEngineHost engine;
    engine->platform = platform;
    PurchasingSettings option;
    asset.Bind(option);
    return option;
}

TEST(GeneralPurchasingSettingsTest, ThePlatformsStoreGetsItsOwnCatalogAndOtherStoresTheDefaultOne)
{
    const auto asset = Loaded(CATALOGS);
    const GeneralPurchasingSettings& loaded = *asset;

    const PurchasingSettings android = BoundOn(RuntimePlatform::Android, loaded);
    const PurchasingSettings iPhone = BoundOn(RuntimePlatform::IPhone, loaded);
    const PurchasingSettings linuxPlayer = BoundOn(RuntimePlatform::LinuxPlayer, loaded);

    ASSERT_TRUE(android.Catalog.has_value());
    EXPECT_EQ(android.Catalog->Storefront, Storefront::Default);
    EXPECT_EQ(android.Catalog->Products,
              (std::vector<ProductDescriptor>{{"gems_android", ProductConsumptionType::Consumable},
                                              {"pass", ProductConsumptionType::Subscription}}));
    EXPECT_EQ(Ids(iPhone.Catalog->Products), (std::vector<std::string>{"gems", "vip"}));
    EXPECT_EQ(linuxPlayer.Catalog->Storefront, Storefront::None) << "a platform without a storefront field";
    EXPECT_TRUE(linuxPlayer.Catalog->Products.empty());
    EXPECT_EQ(BoundOn(RuntimePlatform::Android, loaded).Catalog, android.Catalog)
        << "a second bind is the same";
}

TEST(GeneralPurchasingSettingsTest, EachPlatformReadsItsOwnStorefrontField)
{
    nlohmann::json fields = CATALOGS;
    fields.update({{"editorStorefront", "Debug"},
                   {"macOSStorefront", "MacAppStore"},
                   {"windowsStorefront", "None"},
                   {"windowsStoreAppsStorefront", "MicrosoftStore"},
                   {"androidStorefront", "AmazonAppStore"},
                   {"iOSStorefront", "AppStore"},
                   {"tvOSStorefront", 6},
                   {"visionOSStorefront", "GooglePlay"}});
    const auto asset = Loaded(fields);
    const std::pair<RuntimePlatform, Storefront> cases[] = {
        {RuntimePlatform::LinuxEditor, Storefront::Debug},
        {RuntimePlatform::MacPlayer, Storefront::MacAppStore},
        {RuntimePlatform::WindowsPlayer, Storefront::None},
        {RuntimePlatform::WindowsStoreArm, Storefront::MicrosoftStore},
        {RuntimePlatform::Android, Storefront::AmazonAppStore},
        {RuntimePlatform::IPhone, Storefront::AppStore},
        {RuntimePlatform::TvOS, Storefront::AppStore},
        {RuntimePlatform::WebBrowser, Storefront::None},
    };
    for (const auto& [platform, storefront] : cases)
    {
        const PurchasingSettings option = BoundOn(platform, *asset);
        EXPECT_EQ(option.Catalog->Storefront, storefront) << RuntimePlatformName(platform);
        // No catalog of these stores: the Default one, except where there is no storefront at all.
        EXPECT_EQ(option.Catalog->Products.size(), storefront == Storefront::None ? 0U : 2U)
            << RuntimePlatformName(platform);
    }
}

TEST(GeneralPurchasingSettingsTest, TimeLimitsAndFlagsAreCopiedWithNegativeSecondsAsZero)
{
    const auto fresh = Loaded(nlohmann::json::object());
    const auto tuned = Loaded({{"initializationTimeout", -3.5},
                               {"maxPurchaseWaitTime", -1},
                               {"redeemDuplicatedTransactions", true},
                               {"forceReceiptValidationOnGooglePlay", false},
                               {"forceReceiptValidationOnMacAppStore", true},
                               {"forceReceiptValidationOnOtherStorefront", true}});

    const PurchasingSettings defaults = BoundOn(RuntimePlatform::Android, *fresh);
    const PurchasingSettings changed = BoundOn(RuntimePlatform::Android, *tuned);

    EXPECT_EQ(defaults.InitializationTimeout, Runtime::TimeSpan::FromSeconds(10));
    EXPECT_EQ(defaults.MaxPurchaseWaitTime, Runtime::TimeSpan::FromSeconds(2));
    EXPECT_FALSE(defaults.RedeemDuplicatedTransactions);
    EXPECT_EQ(defaults.Catalog, (StoreCatalog{Storefront::Default, {}}));
    const std::pair<Storefront, bool> defaultFlags[] = {
        {Storefront::GooglePlay, true}, {Storefront::AmazonAppStore, true}, {Storefront::MacAppStore, false},
        {Storefront::AppStore, true},   {Storefront::MicrosoftStore, true}, {Storefront::Debug, false}};
    for (const auto& [storefront, flag] : defaultFlags)
    {
        EXPECT_EQ(defaults.ForceReceiptValidation(storefront), flag) << static_cast<int>(storefront);
    }
    EXPECT_EQ(changed.InitializationTimeout, Runtime::TimeSpan::Zero());
    EXPECT_EQ(changed.MaxPurchaseWaitTime, Runtime::TimeSpan::Zero());
    EXPECT_TRUE(changed.RedeemDuplicatedTransactions);
    EXPECT_FALSE(changed.ForceReceiptValidation(Storefront::GooglePlay));
    EXPECT_TRUE(changed.ForceReceiptValidation(Storefront::MacAppStore));
    EXPECT_TRUE(changed.ForceReceiptValidation(Storefront::None));

    tuned->OnValidate();
    EXPECT_EQ(BoundOn(RuntimePlatform::Android, *tuned).InitializationTimeout, Runtime::TimeSpan::Zero());
}

TEST(GeneralPurchasingSettingsTest, ValuesOfTheWrongKindNameTheirField)
{
    const std::pair<const char*, std::string> cases[] = {
        {R"({"maxPurchaseWaitTime": "soon"})", "maxPurchaseWaitTime"},
        {R"({"androidStorefront": "PlayStore"})", "androidStorefront"},
        {R"({"storeCatalogs": {"storefront": "Default"}})", "storeCatalogs"},
        {R"({"storeCatalogs": [{"products": [{"productId": 7}]}]})", "productId"},
        {R"({"storeCatalogs": [{"products": [{"consumptionType": "Edible"}]}]})", "consumptionType"},
    };
    for (const auto& [asset, field] : cases)
    {
        try
        {
            Loaded(nlohmann::json::parse(asset));
            ADD_FAILURE() << asset;
        }
        catch (const Runtime::FormatException& error)
        {
            EXPECT_NE(error.Message().find("'" + field + "'"), std::string::npos) << error.Message();
        }
    }
}

TEST(GeneralPurchasingSettingsTest, TheDefaultBuilderBindsThePurchasingOptionFromTheShippedAsset)
{
    ScopedEngineHost engine;
    engine->platform = RuntimePlatform::Android;
    Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    ASSERT_NE(GeneralPurchasingSettings::Instance(), nullptr) << "the asset ships in assets/settings";

    const auto corvex = Corvex::CreateDefaultBuilder()->Build();
    const auto option = GetService<Configuration::IOption<PurchasingSettings>>(*corvex);

    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->Value().ResolveStorefront(), Storefront::GooglePlay);
    EXPECT_TRUE(option->Value().ForceReceiptValidation(Storefront::Default));
    EXPECT_EQ(option->Value().MaxPurchaseWaitTime, Runtime::TimeSpan::FromSeconds(2));
    corvex->Dispose();
}

} // namespace
} // namespace Dunmarrow::Corvex::Purchasing
