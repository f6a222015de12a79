#include "corvex/configuration/configuration_builder.h"
#include "corvex/configuration/general_corvex_settings.h"
#include "corvex/environment/corvex_environment.h"
#include "tests/corvex/support/fake_engine_host.h"
#include "tests/corvex/support/test_services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Dunmarrow::Corvex
{
namespace
{

using Logging::LogType;
using namespace Testing;

TEST(ConfigurationTest, BuiltConfigurationIsACopyAndTheLastSetWins)
{
    Configuration::DefaultConfigurationBuilder builder;
    builder.Set("key", "first").Set("key", "second");
    const auto configuration = builder.Build();
    builder.Set("key", "third").Set("added", "later");

    EXPECT_EQ(configuration->GetValue<std::string>("key"), "second");
    EXPECT_FALSE(configuration->GetValue<std::string>("added").has_value());
    EXPECT_EQ(configuration->GetValue("missing"), nullptr);
    EXPECT_FALSE(configuration->GetValue<std::string>("Key").has_value()) << "keys are case-sensitive";
}

TEST(ConfigurationTest, ValueOfAnotherTypeIsACastFailure)
{
    Configuration::DefaultConfigurationBuilder builder;
    builder.Set("text", "value").Set("object", Runtime::ObjectPtr(std::make_shared<ServiceB>()));
    const auto configuration = builder.Build();

    EXPECT_THROW(configuration->GetValue<int>("text"), Runtime::InvalidCastException);
    EXPECT_THROW(configuration->GetValue<Greeter>("object"), Runtime::InvalidCastException);
    EXPECT_NE(configuration->GetValue<ServiceB>("object"), nullptr);
}

TEST(ConfigurationTest, BindNeedsAnOptionProviderUnderTheKey)
{
    Configuration::DefaultConfigurationBuilder builder;
    builder.Set("text", "value");
    const auto configuration = builder.Build();
    Logging::LoggingSettings option;
    for (const char* key : {"text", "missing"})
    {
        try
        {
            configuration->Bind(key, option);
            ADD_FAILURE() << "expected a configuration error";
        }
        catch (const Configuration::ConfigurationException& error)
        {
            EXPECT_EQ(error.Message(), "Cannot find option provider for key '" + std::string(key) + "'.");
            EXPECT_EQ(error.Configuration(), configuration);
        }
    }
}

TEST(EnvironmentTest, NamesCompareIgnoringCaseAndAbsentMatchesNothing)
{
    const DefaultEnvironment production(std::nullopt, std::nullopt, "production", RuntimePlatform::Android);
    EXPECT_TRUE(production.IsProduction());
    EXPECT_FALSE(production.IsStaging());
    EXPECT_FALSE(production.IsEnvironment(std::nullopt));

    const DefaultEnvironment none(std::nullopt, std::nullopt, std::nullopt, RuntimePlatform::Android);
    EXPECT_FALSE(none.IsDevelopment());
    EXPECT_FALSE(none.IsStaging());
    EXPECT_FALSE(none.IsProduction());
    EXPECT_TRUE(none.IsEnvironment(std::nullopt));
}

class GeneralCorvexSettingsTest : public ::testing::Test
{
protected:
    std::shared_ptr<GeneralCorvexSettings> Settings(const char* json)
    {
        auto settings = GeneralCorvexSettings::Load(nlohmann::json::parse(json));
        _loaded.push_back(settings);
        return settings;
    }
    ~GeneralCorvexSettingsTest() override
    {
        for (const auto& settings : _loaded)
        {
            GeneralCorvexSettings::Unload(settings);
        }
    }

    ScopedEngineHost _engine;
    std::vector<std::shared_ptr<GeneralCorvexSettings>> _loaded;
};

TEST_F(GeneralCorvexSettingsTest, LogLevelIsTheMorePermissiveOfBuildAndEnvironment)
{
    struct Case
    {
        const char* name;
        bool editor;
        bool development;
        const char* json;
        LogType expected;
    };
    const Case cases[] = {
        {"release build in production", false, false, R"({"environment": "Production"})", LogType::Error},
        {"development build in production", false, true, R"({"environment": "Production"})", LogType::Log},
        {"editor in production", true, false, R"({"environment": 2, "editorLogLevel": "Warning"})",
         LogType::Warning},
        {"release build in staging", false, false,
         R"({"environment": "Staging", "stagingEnvironmentLogLevel": "Assert"})", LogType::Assert},
        {"unknown environment", false, false, R"({"environment": 7, "productionBuildLogLevel": "Assert"})",
         LogType::Assert},
        {"exception yields to the other level", false, false,
         R"({"environment": "Production", "productionBuildLogLevel": "Exception", "productionEnvironmentLogLevel": "Warning"})",
         LogType::Warning},
        {"exception on both sides", false, false,
         R"({"environment": "Production", "productionBuildLogLevel": "Exception", "productionEnvironmentLogLevel": "Exception"})",
         LogType::Exception},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        _engine->isEditor = item.editor;
        _engine->isDevelopmentBuild = item.development;
        Logging::LoggingSettings option;
        Settings(item.json)->Bind(option);
        EXPECT_EQ(option.LogLevel, item.expected);
    }
}

TEST_F(GeneralCorvexSettingsTest, EnvironmentNameAndItsFixedValue)
{
    EXPECT_EQ(Settings("{}")->GetEnvironmentName(), "Development");
    EXPECT_EQ(Settings(R"({"environment": "Staging"})")->GetEnvironmentName(), "Staging");
    const auto outside = Settings(R"({"environment": 3})");
    EXPECT_FALSE(outside->GetEnvironmentName().has_value());
    try
    {
        outside->SetEnvironment(EnvironmentType::Production);
        FAIL() << "the environment is fixed";
    }
    catch (const Runtime::NotSupportedException& error)
    {
        EXPECT_EQ(error.Message(), "Environment cannot be changed at runtime.");
    }
}

TEST_F(GeneralCorvexSettingsTest, CustomEventsAreSuppressedOnlyInTheEditor)
{
    const auto settings = Settings(R"({"disableCustomEventsInEditor": true})");
    Analytics::AnalyticsSettings option;
    settings->Bind(option);
    EXPECT_FALSE(option.DisableCustomEvents);
    _engine->isEditor = true;
    settings->Bind(option);
    EXPECT_TRUE(option.DisableCustomEvents);
}

TEST_F(GeneralCorvexSettingsTest, ValuesOfTheWrongKindAreRejected)
{
    EXPECT_THROW(Settings(R"({"editorLogLevel": "Verbose"})"), Runtime::FormatException);
    EXPECT_THROW(Settings(R"({"disableCustomEventsInEditor": "yes"})"), Runtime::FormatException);
}

} // namespace
} // namespace Dunmarrow::Corvex
