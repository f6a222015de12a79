#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/logging/logging_settings.h"
#include "corvex/storage/local_storage.h"
#include "corvex/time/local_system_time.h"
#include "settings/settings_assets.h"
#include "tests/corvex/support/fake_engine_host.h"
#include "tests/corvex/support/test_services.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex
{
namespace
{

using Runtime::TypeOf;
using namespace Testing;

class DefaultCorvexBuilderTest : public ::testing::Test
{
protected:
    DefaultCorvexBuilderTest() { Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets"); }

    ScopedEngineHost _engine;
    DefaultCorvexBuilder _builder;
};

TEST_F(DefaultCorvexBuilderTest, RunsConfigurationStepsThenServicesStepsEachInOrder)
{
    std::vector<std::string> order;
    _builder.ConfigureServices(
        [&](CorvexBuilderContext& context, IServiceCollection&)
        { order.push_back("services 1 sees title " + context.Environment()->TitleId().value_or("?")); });
    _builder.ConfigureCorvexConfiguration(
        [&](Configuration::IConfigurationBuilder& configuration)
        {
            order.push_back("configuration 1");
            configuration.Set("titleId", "first");
        });
    _builder.ConfigureServices(
        [&](CorvexBuilderContext& context, IServiceCollection&)
        { order.push_back("services 2 sees " + *context.Configuration()->GetValue<std::string>("extra")); });
    _builder.ConfigureCorvexConfiguration(
        [&](Configuration::IConfigurationBuilder& configuration)
        {
            order.push_back("configuration 2");
            configuration.Set("titleId", "second").Set("extra", "value").Set("platform", "LinuxPlayer");
        });

    const auto corvex = _builder.Build();

    ASSERT_NE(corvex, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"configuration 1", "configuration 2",
                                               "services 1 sees title second", "services 2 sees value"}));
}

TEST_F(DefaultCorvexBuilderTest, EnvironmentComesFromTheConfigurationKeys)
{
    UseTitleId(_builder, "title");
    UseContentRoot(_builder, "/data/root");
    UseEnvironment(_builder, "production");
    UsePlatform(_builder, RuntimePlatform::Android);

    const auto environment = GetService<ICorvexEnvironment>(*_builder.Build());

    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->TitleId(), "title");
    EXPECT_EQ(environment->ContentRootPath(), "/data/root");
    EXPECT_EQ(environment->Platform(), RuntimePlatform::Android);
    EXPECT_TRUE(environment->IsProduction());
    EXPECT_FALSE(environment->IsDevelopment());
}

TEST_F(DefaultCorvexBuilderTest, PlatformTextIsParsedIgnoringCase)
{
    const std::pair<const char*, std::optional<RuntimePlatform>> cases[] = {
        {"android", RuntimePlatform::Android},
        {"WINDOWSSTOREX64", RuntimePlatform::WindowsStoreX64},
        {"Atari", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, platform] : cases)
    {
        SCOPED_TRACE(text);
        DefaultCorvexBuilder builder;
        builder.ConfigureCorvexConfiguration(
            [text = std::string(text)](Configuration::IConfigurationBuilder& configuration)
            { configuration.Set("platform", std::optional<std::string>(text)); });
        if (platform.has_value())
        {
            EXPECT_EQ(GetService<ICorvexEnvironment>(*builder.Build())->Platform(), *platform);
            continue;
        }
        try
        {
            builder.Build();
            ADD_FAILURE() << "expected a configuration error";
        }
        catch (const Configuration::ConfigurationException& error)
        {
            EXPECT_EQ(error.Message(), "Invalid platform value: '" + std::string(text) + "'.");
            EXPECT_NE(error.Configuration(), nullptr);
        }
    }
}

TEST_F(DefaultCorvexBuilderTest, EmptyBuilderWithoutPlatformFailsShowingAnEmptyValue)
{
    try
    {
        Corvex::CreateDefaultBuilder(true)->Build();
        FAIL() << "expected a configuration error";
    }
    catch (const Configuration::ConfigurationException& error)
    {
        EXPECT_EQ(error.Message(), "Invalid platform value: ''.");
    }
}

TEST_F(DefaultCorvexBuilderTest, OwnRegistrationsComeBeforeTheDefaultsWhichOnlyFillGaps)
{
    class OwnLifetime final : public Runtime::Object, public ICorvexLifetime
    {
    public:
        bool IsInitialized() const override { return true; }
        Runtime::Task<> WaitForInitializationAsync(Runtime::CancellationToken) override
        {
            return Runtime::Task<>::CompletedTask();
        }
        Runtime::Task<> WaitForShutdownAsync(Runtime::CancellationToken) override
        {
            return Runtime::Task<>::CompletedTask();
        }
    };
    const auto own = std::make_shared<OwnLifetime>();
    const auto ownEnvironment =
        std::make_shared<DefaultEnvironment>("own", std::nullopt, std::nullopt, RuntimePlatform::TvOS);
    UsePlatform(_builder, RuntimePlatform::LinuxPlayer);
    _builder.ConfigureServices(
        [&](CorvexBuilderContext&, IServiceCollection& services)
        {
            AddSingleton<ICorvexLifetime>(services, own);
            AddSingleton<ICorvexEnvironment>(services, ownEnvironment);
        });
    TryUseDefaultServices(_builder);

    const auto corvex = _builder.Build();

    EXPECT_EQ(GetService<ICorvexLifetime>(*corvex), own);
    EXPECT_EQ(GetService<ICorvexEnvironment>(*corvex), ownEnvironment);
    EXPECT_NE(GetService<Logging::ILoggerFactory>(*corvex), nullptr);
    EXPECT_NE(GetService<Logging::ILogger>(*corvex), nullptr);
    EXPECT_EQ(GetService<ICorvexTime>(*corvex), LocalSystemTime::Instance());
}

TEST_F(DefaultCorvexBuilderTest, DefaultBuilderTakesTheShippedSettingsAndTheEngineFacts)
{
    _engine->platform = RuntimePlatform::WindowsPlayer;
    _engine->persistentDataPath = "/home/player/.local/share/Tarn";
    const auto builder = Corvex::CreateDefaultBuilder();
    TryUseDefaultServices(*builder);
    size_t storageRegistrations = 0;
    builder->ConfigureServices(
        [&](CorvexBuilderContext&, IServiceCollection& services)
        {
            for (const ServiceDescriptorPtr& descriptor : services)
            {
                storageRegistrations +=
                    descriptor->ServiceType() == Runtime::TypeOf<Storage::ILocalStorage>() ? 1 : 0;
            }
        });

    const auto corvex = builder->Build();

    // The source tree's settings name the development environment (an installed game names production),
    // whose level keeps ordinary lines even in a release build.
    const auto environment = GetService<ICorvexEnvironment>(*corvex);
    EXPECT_EQ(environment->EnvironmentName(), "Development");
    EXPECT_EQ(environment->ContentRootPath(), "/home/player/.local/share/Tarn");
    EXPECT_EQ(environment->Platform(), RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(environment->TitleId(), GetApplicationTitleId());
    const auto logging = GetService<Configuration::IOption<Logging::LoggingSettings>>(*corvex);
    ASSERT_NE(logging, nullptr);
    EXPECT_EQ(logging->Value().LogLevel, Logging::LogType::Log);
    const auto logger = GetService<Logging::ILoggerFactory>(*corvex)->CreateLogger("Shipped");
    logger->Log("kept by the development level");
    logger->LogWarning("kept");
    EXPECT_EQ(_engine->CountLines("Shipped: "), 2u);
    EXPECT_EQ(storageRegistrations, 1u) << "the default services find the builder's storage registration";
}

TEST_F(DefaultCorvexBuilderTest, SecondBuildRunsEveryStepAgainOnTheSameCollection)
{
    int runs = 0;
    UsePlatform(_builder, RuntimePlatform::LinuxPlayer);
    _builder.ConfigureServices(
        [&](CorvexBuilderContext&, IServiceCollection& services)
        {
            ++runs;
            AddSingleton<IGreeter>(services, std::make_shared<Greeter>(std::to_string(runs)));
        });
    _builder.Build();
    const auto second = _builder.Build();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(GetService<Runtime::IEnumerable<IGreeter>>(*second)->Count(), 2u);
}

TEST_F(DefaultCorvexBuilderTest, DevModeEnvironmentFollowsTheBuildKind)
{
    for (const bool development : {true, false})
    {
        _engine->isDevelopmentBuild = development;
        DefaultCorvexBuilder builder;
        UseDevModeAsEnvironment(UseApplicationPlatform(builder));
        EXPECT_EQ(GetService<ICorvexEnvironment>(*builder.Build())->EnvironmentName(),
                  development ? "Development" : "Production");
    }
}

TEST_F(DefaultCorvexBuilderTest, TitleIdIsAStableHashOfTheBundleIdentifierOrProductName)
{
    const std::string linux = GetApplicationTitleId();
    EXPECT_EQ(linux.size(), 32u);
    EXPECT_EQ(linux.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(GetApplicationTitleId(), linux);
    _engine->applicationIdentifier = "com.other.game";
    EXPECT_EQ(GetApplicationTitleId(), linux) << "desktop players hash the product name";
    _engine->platform = RuntimePlatform::Android;
    const std::string android = GetApplicationTitleId();
    EXPECT_NE(android, linux);
    _engine->productName = "Renamed";
    EXPECT_EQ(GetApplicationTitleId(), android) << "Android hashes the bundle identifier";
}

} // namespace
} // namespace Dunmarrow::Corvex
