#include "corvex/purchasing/purchasing_settings.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::Purchasing
{
namespace
{

using Dunmarrow::Corvex::Testing::ScopedEngineHost;

struct ResolveCase
{
    std::optional<Storefront> catalog;
    RuntimePlatform platform;
    Storefront expected;
};

TEST(PurchasingSettingsTest, TheStorefrontIsTheCatalogsUnlessItIsTheDefaultOneThenThePlatforms)
{
    const ResolveCase cases[] = {
        {std::nullopt, RuntimePlatform::Android, Storefront::None},
        {Storefront::AmazonAppStore, RuntimePlatform::Android, Storefront::AmazonAppStore},
        {Storefront::Debug, RuntimePlatform::IPhone, Storefront::Debug},
        {Storefront::Default, RuntimePlatform::Android, Storefront::GooglePlay},
        {Storefront::Default, RuntimePlatform::IPhone, Storefront::AppStore},
        {Storefront::Default, RuntimePlatform::TvOS, Storefront::AppStore},
        {Storefront::Default, RuntimePlatform::MacPlayer, Storefront::MacAppStore},
        {Storefront::Default, RuntimePlatform::MacEditor, Storefront::Debug},
        {Storefront::Default, RuntimePlatform::WindowsEditor, Storefront::Debug},
        {Storefront::Default, RuntimePlatform::LinuxEditor, Storefront::Debug},
        {Storefront::Default, RuntimePlatform::WindowsStoreX86, Storefront::MicrosoftStore},
        {Storefront::Default, RuntimePlatform::WindowsStoreX64, Storefront::MicrosoftStore},
        {Storefront::Default, RuntimePlatform::WindowsStoreArm, Storefront::MicrosoftStore},
        {Storefront::Default, RuntimePlatform::WindowsPlayer, Storefront::None},
        {Storefront::Default, RuntimePlatform::LinuxPlayer, Storefront::None},
        {Storefront::Default, RuntimePlatform::WebBrowser, Storefront::None},
    };
    for (const ResolveCase& test : cases)
    {
        ScopedEngineHost engine;
        engine->platform = test.platform;
        PurchasingSettings settings;
        if (test.catalog.has_value())
        {
            settings.Catalog = StoreCatalog{*test.catalog, {}};
        }

        EXPECT_EQ(settings.ResolveStorefront(), test.expected) << RuntimePlatformName(test.platform);
    }
}

TEST(PurchasingSettingsTest, EachStoreHasItsOwnValidationFlagAndTheRestShareOne)
{
    ScopedEngineHost engine;
    engine->platform = RuntimePlatform::Android;
    PurchasingSettings settings;
    settings.SetForceReceiptValidation(Storefront::GooglePlay, true);
    settings.SetForceReceiptValidation(Storefront::Debug, true);

    EXPECT_TRUE(settings.ForceReceiptValidation(Storefront::GooglePlay));
    EXPECT_FALSE(settings.ForceReceiptValidation(Storefront::AmazonAppStore));
    EXPECT_FALSE(settings.ForceReceiptValidation(Storefront::MacAppStore));
    EXPECT_FALSE(settings.ForceReceiptValidation(Storefront::AppStore));
    EXPECT_FALSE(settings.ForceReceiptValidation(Storefront::MicrosoftStore));
    EXPECT_TRUE(settings.ForceReceiptValidation(Storefront::None)) << "Debug and None share the other flag";
    EXPECT_TRUE(settings.ForceReceiptValidation(Storefront::Debug));
    // Without a catalog `Default` resolves to None: the other flag.
    settings.SetForceReceiptValidation(Storefront::None, false);
    EXPECT_FALSE(settings.ForceReceiptValidation(Storefront::Default));
    // With a `Default` catalog on Android it resolves to Google Play.
    settings.Catalog = StoreCatalog{Storefront::Default, {}};
    EXPECT_TRUE(settings.ForceReceiptValidation(Storefront::Default));
}

} // namespace
} // namespace Dunmarrow::Corvex::Purchasing
