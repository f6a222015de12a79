#include "engine/ads/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/render/color32.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/asset_error.h"
#include "game/content/palette_asset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace GameTests
{
namespace
{

/// Collects what the engine logs while it lives.
class LogLines
{
public:
    LogLines()
        : _previous(Engine::Log::SetHandler([this](Engine::LogType, std::string_view line)
                                            { lines.emplace_back(line); }))
    {
    }
    ~LogLines() { Engine::Log::SetHandler(_previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

private:
    Engine::Log::Handler _previous;
};

std::string ShippedAssets()
{
    return std::string(TARN_SOURCE_DIR) + "/assets";
}

TEST(PaletteAssetTest, TheShippedPaletteNamesEveryColourOnce)
{
    const LogLines log;
    const Core::Palette palette = Content::ReadPalette(ShippedAssets());

    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(palette.gold, Engine::ColorFromHex(0xFFC83D));
    EXPECT_EQ(palette.dormant, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

/// A copy of the shipped palette in a folder of its own, changed by the test and removed afterwards.
class PaletteCopy
{
public:
    PaletteCopy(const std::string& name, const std::function<void(nlohmann::json&)>& change)
        : _folder(std::filesystem::temp_directory_path() /
                  ("tarn-palette-" + name + "-" + std::to_string(getpid())))
    {
        std::ifstream shipped(ShippedAssets() + "/palette.json");
        nlohmann::json document = nlohmann::json::parse(shipped);
        change(document);
        std::filesystem::create_directories(_folder);
        std::ofstream(File()) << document.dump();
    }
    ~PaletteCopy() { std::filesystem::remove_all(_folder); }
    PaletteCopy(const PaletteCopy&) = delete;
    PaletteCopy& operator=(const PaletteCopy&) = delete;

    std::string Folder() const { return _folder.string(); }
    std::string File() const { return (_folder / "palette.json").string(); }

private:
    std::filesystem::path _folder;
};

struct DamagedCase
{
    const char* name;
    /// The value "gold" gets; null drops it.
    const char* gold;
    const char* complaint;
};

class DamagedPaletteTest : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedPaletteTest, NamesTheFileAndTheColour)
{
    const PaletteCopy copy(GetParam().name,
                           [](nlohmann::json& document)
                           {
                               document.erase("gold");
                               if (GetParam().gold != nullptr)
                               {
                                   document["gold"] = nlohmann::json::parse(GetParam().gold);
                               }
                           });

    try
    {
        Content::ReadPalette(copy.Folder());
        FAIL() << "a damaged palette was read";
    }
    catch (const Content::AssetError& error)
    {
        EXPECT_EQ(error.File(), "palette.json");
        EXPECT_EQ(error.Field(), "gold");
        EXPECT_NE(error.Message().find(GetParam().complaint), std::string::npos) << error.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, DamagedPaletteTest,
                         ::testing::Values(DamagedCase{"Missing", nullptr, "'gold' is missing"},
                                           DamagedCase{"ShortHex", "\"#FFC83\"", "'gold' is neither"},
                                           DamagedCase{"NotHex", "\"#FFC8ZZ\"", "'gold' is neither"},
                                           DamagedCase{"NoHash", "\"FFC83D\"", "'gold' is neither"},
                                           DamagedCase{"TwoChannels", "[1.0, 0.5]", "a colour [r, g, b]"},
                                           DamagedCase{"OutOfRange", "[1.0, 0.5, 2.0]", "'gold' is neither"},
                                           DamagedCase{"NotANumber", "[1.0, \"half\", 0.0]",
                                                       "a colour [r, g, b]"},
                                           DamagedCase{"Object", "{\"r\": 1}", "a colour [r, g, b]"}),
                         [](const ::testing::TestParamInfo<DamagedCase>& info)
                         { return std::string(info.param.name); });

TEST(PaletteAssetTest, ANameThePaletteDoesNotKnowIsReported)
{
    const PaletteCopy copy("typo", [](nlohmann::json& document) { document["golld"] = "#FFC83D"; });

    const LogLines log;
    Content::ReadPalette(copy.Folder());

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no colour named \"golld\""), std::string::npos) << log.lines[0];
}

TEST(PaletteAssetTest, ColoursAreReadExactlyInBothForms)
{
    const PaletteCopy copy("forms",
                           [](nlohmann::json& document)
                           {
                               document["gold"] = "#FF8000";
                               document["navy"] = nlohmann::json::parse("[0.02, 0.03, 0.07]");
                               document["backdrop"] = nlohmann::json::parse("[0.25, 0.5, 0.75, 0.1]");
                           });

    const Core::Palette palette = Content::ReadPalette(copy.Folder());

    EXPECT_EQ(palette.gold, Engine::Color::FromBytes(255, 128, 0));
    EXPECT_EQ(palette.navy, Engine::Color(0.02f, 0.03f, 0.07f, 1.0f));
    EXPECT_EQ(palette.backdrop, Engine::Color(0.25f, 0.5f, 0.75f, 0.1f));
}

TEST(PaletteAssetTest, LoadingPutsThePaletteInUseForTheGameAndTheSimulatedVideo)
{
    Engine::AdSdk::Reset();
    Content::LoadPalette(ShippedAssets());

    const Core::Palette& palette = Core::Palette::Current();
    EXPECT_EQ(palette.red, Engine::ColorFromHex(0xE5484D));
    const Engine::AdOverlayStyle& style = Engine::AdSdk::OverlayStyle();
    EXPECT_EQ(style.cover, palette.adCover);
    EXPECT_EQ(style.accent, palette.gold);
    EXPECT_EQ(style.closeButton, palette.red);
    EXPECT_EQ(style.continueButton, palette.green);
    EXPECT_EQ(style.spinnerSprite, Content::BattlefieldSprites::AOE_RING);
    Engine::AdSdk::Reset();
}

} // namespace
} // namespace GameTests
