#include "corvex-playfab/playfab_builder_extensions.h"
#include "corvex-playfab/purchasing/playfab_purchasing_service.h"
#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "settings/settings_assets.h"
#include "tests/corvex-playfab/purchasing/test_store_bridge.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab::Testing
{
namespace
{

/// The default builder with the default services and PlayFab purchasing; the game's store bridge factory
/// when one is given.
std::shared_ptr<ICorvex> BuildPurchasing(std::shared_ptr<Purchasing::IBillingProviderFactory> factory)
{
    Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    const auto builder = Corvex::CreateDefaultBuilder();
    TryUseDefaultServices(*builder);
    UsePlayFabServices(*builder, CorvexServices::Purchasing, true);
    if (factory != nullptr)
    {
        builder->ConfigureServices([factory](CorvexBuilderContext&, IServiceCollection& services)
                                   { AddSingleton<Purchasing::IBillingProviderFactory>(services, factory); });
    }
    return builder->Build();
}

TEST(PlayFabPurchasingRegistrationTest, AGameThatOptsInGetsTheServiceOverItsStoreBridge)
{
    Dunmarrow::Corvex::Testing::ScopedEngineHost engine;
    const auto corvex = BuildPurchasing(std::make_shared<TestBillingProviderFactory>(
        Purchasing::Storefront::GooglePlay, std::map<std::string, TestStoreListing>{}));

    const auto service = GetService<Purchasing::IPurchasingService>(*corvex);

    ASSERT_NE(std::dynamic_pointer_cast<PlayFabPurchasingService>(service), nullptr);
    EXPECT_EQ(GetService<Purchasing::IPurchasingService>(*corvex), service) << "one instance";
    for (const char* api : {"GetProductsAsync", "InitializeAsync", "PurchaseProductAsync"})
    {
        EXPECT_TRUE(service->IsApiSupported(api)) << api;
    }
    EXPECT_FALSE(service->IsApiSupported("RestorePurchasesAsync"));
    EXPECT_FALSE(service->IsApiSupported("getproductsasync"));
    corvex->Dispose();
    EXPECT_THROW(static_cast<void>(service->InitializeAsync(nullptr, {})), Runtime::ObjectDisposedException)
        << "the framework object disposes the service";
}

TEST(PlayFabPurchasingRegistrationTest, WithoutAStoreBridgeFactoryTheServiceIsNotBuiltAndTheReasonIsLogged)
{
    Dunmarrow::Corvex::Testing::ScopedEngineHost engine;
    const auto corvex = BuildPurchasing(nullptr);

    EXPECT_EQ(GetService<Purchasing::IPurchasingService>(*corvex), nullptr);
    EXPECT_TRUE(engine->HasLine(Logging::LogType::Exception, "ArgumentNullException"));
    corvex->Dispose();
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Testing
