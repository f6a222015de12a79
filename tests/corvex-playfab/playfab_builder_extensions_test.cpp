#include "corvex-playfab/advertising/playfab_advertising_service.h"
#include "corvex-playfab/analytics/playfab_analytics_service.h"
#include "corvex-playfab/authentication/playfab_authentication_service.h"
#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/data/playfab_player_data_service.h"
#include "corvex-playfab/live_data/playfab_live_data_service.h"
#include "corvex-playfab/playfab_builder_extensions.h"
#include "corvex-playfab/playfab_corvex_settings.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex-playfab/playfab_service_collection_extensions.h"
#include "corvex-playfab/time/playfab_time_service.h"
#include "corvex/authentication/authentication_service.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/configuration/configuration_builder.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/data/player_data_service.h"
#include "corvex/purchasing/purchasing_service.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Runtime::TypeOf;

/// A builder that only keeps the steps it is given, so that a test can count and run them.
class StepRecorder final : public ICorvexBuilder
{
public:
    std::shared_ptr<ICorvex> Build() override { return nullptr; }
    ICorvexBuilder& ConfigureCorvexConfiguration(ConfigurationStep step) override
    {
        ConfigurationSteps.push_back(std::move(step));
        return *this;
    }
    ICorvexBuilder& ConfigureServices(ServicesStep step) override
    {
        ServicesSteps.push_back(std::move(step));
        return *this;
    }
    std::string ToString() const override { return "StepRecorder"; }

    /// Runs the configuration steps, then the services steps into `services`.
    void Run(IServiceCollection& services)
    {
        Configuration::DefaultConfigurationBuilder configuration;
        for (const auto& step : ConfigurationSteps)
        {
            step(configuration);
        }
        CorvexBuilderContext context(configuration.Build(), nullptr);
        for (const auto& step : ServicesSteps)
        {
            step(context, services);
        }
    }

    std::vector<ConfigurationStep> ConfigurationSteps;
    std::vector<ServicesStep> ServicesSteps;
};

std::vector<Runtime::Type> ServiceTypes(const IServiceCollection& services)
{
    std::vector<Runtime::Type> types;
    for (const auto& descriptor : services)
    {
        types.push_back(descriptor->ServiceType());
    }
    return types;
}

std::shared_ptr<ICorvex> BuildWith(CorvexServices services, bool useProjectSettings)
{
    DefaultCorvexBuilder builder;
    builder.ConfigureCorvexConfiguration([](Configuration::IConfigurationBuilder& configuration)
                                         { configuration.Set("platform", "LinuxPlayer"); });
    UsePlayFabServices(builder, services, useProjectSettings);
    return builder.Build();
}

TEST(PlayFabBuilderExtensionsTest, NoServicesAddsOneStepThatRegistersNothing)
{
    StepRecorder builder;
    ServiceCollection services;

    EXPECT_EQ(&UsePlayFabServices(builder, CorvexServices::None, false), &builder);
    builder.Run(services);

    EXPECT_EQ(builder.ServicesSteps.size(), 1U);
    EXPECT_TRUE(builder.ConfigurationSteps.empty());
    EXPECT_EQ(services.Count(), 0U);
}

TEST(PlayFabBuilderExtensionsTest, TheGamesFlagsRegisterTheClientsOptionsAndServicesInOrder)
{
    StepRecorder builder;
    ServiceCollection services;

    UsePlayFabServices(builder, static_cast<CorvexServices>(12033), false);
    builder.Run(services);

    EXPECT_EQ(
        ServiceTypes(services),
        (std::vector<Runtime::Type>{
            TypeOf<BackendClient>(), TypeOf<Authentication::IAuthenticationService>(), TypeOf<ICorvexTime>(),
            TypeOf<Configuration::IOption<PlayFabPlayerDataSettings>>(), TypeOf<BackendDataClient>(),
            TypeOf<Data::IPlayerDataService>(), TypeOf<Data::ILiveDataService>(),
            TypeOf<Advertising::IAdvertisingService>(), TypeOf<Analytics::IAnalyticsService>()}));
}

TEST(PlayFabBuilderExtensionsTest, TheRegisteredServicesAreThePlayFabOnes)
{
    const auto corvex = BuildWith(static_cast<CorvexServices>(12033), false);

    EXPECT_NE(std::dynamic_pointer_cast<PlayFabTimeService>(GetService<ICorvexTime>(*corvex)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PlayFabLiveDataService>(GetService<Data::ILiveDataService>(*corvex)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PlayFabAdvertisingService>(
                  GetService<Advertising::IAdvertisingService>(*corvex)),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<PlayFabAnalyticsService>(GetService<Analytics::IAnalyticsService>(*corvex)),
        nullptr);
    EXPECT_EQ(GetService<Data::ILiveDataService>(*corvex), GetService<Data::ILiveDataService>(*corvex));
    corvex->Dispose();
}

TEST(PlayFabBuilderExtensionsTest, PurchasingRegistersItsOptionAndService)
{
    StepRecorder builder;
    ServiceCollection services;

    UsePlayFabServices(builder, CorvexServices::Purchasing, false);
    builder.Run(services);

    EXPECT_EQ(
        ServiceTypes(services),
        (std::vector<Runtime::Type>{TypeOf<Configuration::IOption<PlayFabPurchasingSettings>>(),
                                    TypeOf<BackendClient>(), TypeOf<Purchasing::IPurchasingService>()}));
}

TEST(PlayFabBuilderExtensionsTest, UnsupportedFlagsThrowAfterTheProjectSettingsSteps)
{
    StepRecorder builder;

    try
    {
        UsePlayFabServices(builder, CorvexServices::Time | static_cast<CorvexServices>(2), true);
        FAIL() << "no exception";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "The following services are not supported by PlayFab: 2");
    }

    EXPECT_EQ(builder.ConfigurationSteps.size(), 1U);
    EXPECT_EQ(builder.ServicesSteps.size(), 1U);
}

TEST(PlayFabBuilderExtensionsTest, AllServicesAreAccepted)
{
    StepRecorder builder;

    UsePlayFabServices(builder, CorvexServices::All, false);

    EXPECT_EQ(builder.ServicesSteps.size(), 1U);
}

TEST(PlayFabBuilderExtensionsTest, OverlappingRegistrationsKeepOneOfEachClientAndOption)
{
    StepRecorder builder;
    ServiceCollection services;

    UsePlayFabServices(builder, CorvexServices::Authentication | CorvexServices::PlayerData, false);
    UsePlayFabServices(builder, CorvexServices::All, false);
    UsePlayFabTime(builder);
    builder.Run(services);

    EXPECT_EQ(ServiceTypes(services),
              (std::vector<Runtime::Type>{
                  TypeOf<BackendClient>(), TypeOf<Authentication::IAuthenticationService>(),
                  TypeOf<Configuration::IOption<PlayFabPlayerDataSettings>>(), TypeOf<BackendDataClient>(),
                  TypeOf<Data::IPlayerDataService>(), TypeOf<ICorvexTime>(), TypeOf<Data::ILiveDataService>(),
                  TypeOf<Advertising::IAdvertisingService>(),
                  TypeOf<Configuration::IOption<PlayFabPurchasingSettings>>(),
                  TypeOf<Purchasing::IPurchasingService>(), TypeOf<Analytics::IAnalyticsService>()}));
}

TEST(PlayFabBuilderExtensionsTest, TheDataClientActsAsWhoeverLogsInThroughTheClientLater)
{
    const auto corvex = BuildWith(CorvexServices::PlayerData, false);
    const auto data = GetService<BackendDataClient>(*corvex);
    const auto client = GetService<BackendClient>(*corvex);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(data->IsEntityLoggedIn());

    client->AuthenticationContext()->EntityToken = "token";

    EXPECT_EQ(data->AuthenticationContext(), client->AuthenticationContext());
    EXPECT_TRUE(data->IsEntityLoggedIn());
    EXPECT_EQ(GetService<BackendClient>(*corvex), client);
    corvex->Dispose();
}

TEST(PlayFabBuilderExtensionsTest, ProjectSettingsFeedTheOptions)
{
    // An earlier test of the same program may have left the shipped asset in the shared slot.
    PlayFabCorvexSettings::Unload(PlayFabCorvexSettings::Instance());
    const auto asset = PlayFabCorvexSettings::Load({{"overrideStaticAuthenticationContext", true},
                                                    {"playerObjectsBackend", "UserData"},
                                                    {"catalogVersion", "v2"}});
    const auto corvex = BuildWith(CorvexServices::PlayerData | CorvexServices::Purchasing, true);

    const auto general = GetService<Configuration::IOption<PlayFabGeneralSettings>>(*corvex);
    const auto playerData = GetService<Configuration::IOption<PlayFabPlayerDataSettings>>(*corvex);
    const auto purchasing = GetService<Configuration::IOption<PlayFabPurchasingSettings>>(*corvex);

    ASSERT_TRUE(general && playerData && purchasing);
    EXPECT_TRUE(general->Value().OverrideStaticAuthenticationContext);
    EXPECT_EQ(playerData->Value().ObjectsBackend, PlayerDataBackend::UserData);
    EXPECT_EQ(purchasing->Value().CatalogVersion, "v2");
    corvex->Dispose();
    PlayFabCorvexSettings::Unload(asset);
}

TEST(PlayFabBuilderExtensionsTest, WithoutProjectSettingsTheOptionsFindNoProvider)
{
    Dunmarrow::Corvex::Testing::ScopedEngineHost engine;
    const auto corvex = BuildWith(CorvexServices::PlayerData, false);

    EXPECT_EQ(GetService<Configuration::IOption<PlayFabGeneralSettings>>(*corvex), nullptr);
    EXPECT_EQ(GetService<Configuration::IOption<PlayFabPlayerDataSettings>>(*corvex), nullptr);

    EXPECT_TRUE(
        engine->HasLine(Logging::LogType::Exception, "Cannot find option provider for key 'playfab'."));
    corvex->Dispose();
}

TEST(PlayFabBuilderExtensionsTest, TheServicesAreBuiltOverTheSharedClients)
{
    Dunmarrow::Corvex::Testing::ScopedEngineHost engine;
    const auto corvex = BuildWith(CorvexServices::Authentication | CorvexServices::PlayerData, false);

    const auto authentication = GetService<Authentication::IAuthenticationService>(*corvex);
    const auto playerData = GetService<Data::IPlayerDataService>(*corvex);
    const auto client = GetService<BackendClient>(*corvex);

    ASSERT_NE(std::dynamic_pointer_cast<PlayFabAuthenticationService>(authentication), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<PlayFabPlayerDataService>(playerData), nullptr);
    EXPECT_FALSE(authentication->IsAuthenticated());
    // Without project settings no option object exists, so player objects go to the user data store, which
    // wants keys.
    client->AuthenticationContext()->EntityToken = "token";
    EXPECT_THROW(
        {
            try
            {
                playerData->GetPlayerObjectsAsync({}, false, std::nullopt);
            }
            catch (const Runtime::ArgumentException& error)
            {
                EXPECT_EQ(error.Message(), "User data backend requires object keys to be specified.");
                throw;
            }
        },
        Runtime::ArgumentException);
    corvex->Dispose();
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
