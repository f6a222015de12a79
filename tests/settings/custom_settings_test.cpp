#include "runtime/errors.h"
#include "settings/custom_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Dunmarrow::Settings
{
namespace
{

/// A settings asset with one field.
class SampleSettings final : public CustomSettings<SampleSettings>
{
public:
    static constexpr CustomSettingsAttribute Attribute{
        "Sample", CustomSettingsScope::Project, "Sample", true, "SampleSettings", false};
    int value = 1;

protected:
    void Deserialize(const nlohmann::json& asset) override
    {
        if (asset.contains("value"))
        {
            value = asset.at("value").get<int>();
        }
    }
};

class CustomSettingsTest : public ::testing::Test
{
protected:
    CustomSettingsTest()
    {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "settings");
        SettingsAssets::SetAssetsDirectory(_folder.string());
    }
    ~CustomSettingsTest() override
    {
        std::filesystem::remove_all(_folder);
        if (SampleSettings::Instance() != nullptr)
        {
            SampleSettings::Unload(SampleSettings::Instance());
        }
        SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    }
    void WriteAsset(const std::string& text)
    {
        std::ofstream(_folder / "settings" / "SampleSettings.json") << text;
    }

    // One folder per process: CTest runs the cases of this suite side by side.
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("tarn-custom-settings-" + std::to_string(::getpid()));
};

TEST_F(CustomSettingsTest, InstanceLoadsTheAssetFileOnFirstUse)
{
    WriteAsset(R"({"value": 42})");
    const auto instance = SampleSettings::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->value, 42);
    EXPECT_EQ(SampleSettings::Instance(), instance);
}

TEST_F(CustomSettingsTest, NoAssetFileMeansNoInstance)
{
    EXPECT_EQ(SampleSettings::Instance(), nullptr);
}

TEST_F(CustomSettingsTest, DamagedAssetNamesTheFile)
{
    WriteAsset("{ not json");
    try
    {
        SampleSettings::Instance();
        FAIL() << "a damaged asset must fail";
    }
    catch (const Runtime::FormatException& error)
    {
        EXPECT_NE(error.Message().find("SampleSettings.json"), std::string::npos);
    }
}

TEST_F(CustomSettingsTest, SlotTakesTheFirstLoadedInstanceUntilItIsUnloaded)
{
    const auto first = SampleSettings::Load(nlohmann::json{{"value", 2}});
    const auto second = SampleSettings::Load(nlohmann::json{{"value", 3}});
    EXPECT_EQ(SampleSettings::Instance(), first);
    SampleSettings::Unload(second);
    EXPECT_EQ(SampleSettings::Instance(), first);
    SampleSettings::Unload(first);
    EXPECT_EQ(SampleSettings::Instance(), nullptr);
}

TEST_F(CustomSettingsTest, ShippedAssetsAreFoundUnderTheSourceTree)
{
    SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    EXPECT_TRUE(std::filesystem::exists(SettingsAssets::AssetPath("GeneralCorvexSettings")));
}

} // namespace
} // namespace Dunmarrow::Settings
