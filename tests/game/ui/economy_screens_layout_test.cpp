#include "engine/localization/localization.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/label_fit.h"
#include "game/ui/ui_shop_panel.h"
#include "game/ui/ui_upgrade_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace GameTests
{
namespace
{

/// A phone picture: its size and the safe area that its notch and home bar leave.
struct Phone
{
    const char* name;
    int width;
    int height;
    Engine::ScreenRect safeArea;
};

constexpr Phone PHONES[] = {
    {"540x1170", 540, 1170, {0.0f, 51.0f, 540.0f, 1074.0f}},
    {"1080x2340", 1080, 2340, {0.0f, 102.0f, 1080.0f, 2148.0f}},
};

/// The shop page (prison and gifts) and the upgrade screen on phone pictures in both languages, as a
/// player who has played a while sees them. With TARN_SCREENSHOT_DIR set, the pictures are written
/// there as PNG files.
class EconomyScreensLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Phone>
{
protected:
    void StartPlayedGame()
    {
        SeedSave(
            [](Engine::SaveStore& store)
            {
                store.SetBoolMap("GAME_STATUS_SAVE", {});
                store.SetInt("currencyGold", 2500);
                store.SetInt("currencyHuman", 7);
                store.SetInt("prisonLevel", 1);
                store.SetInt("upgradeLevelMinionMaxHp", 3);
                store.SetInt("upgradeLevelMinionAtk", 2);
                store.SetInt("upgradeLevelMinionCritSummon", 1);
                store.SetInt("upgradeLevelPlayerMaxCost", 4);
            });
        StartScreens(GetParam().width, GetParam().height, GetParam().safeArea);
    }

    /// Lays the screen out in `language` and draws it; writes the picture when asked to.
    void Picture(const std::string& screen, const std::string& language)
    {
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(language));
        platform->RunFor(1.0);
        Engine::RunUiLayout();
        const Engine::Bitmap picture = Draw();
        if (const char* folder = std::getenv("TARN_SCREENSHOT_DIR"))
        {
            std::filesystem::create_directories(folder);
            const std::string path =
                std::string(folder) + "/" + screen + "-" + GetParam().name + "-" + language + ".png";
            EXPECT_EQ(Engine::SavePng(picture, path), "");
        }
    }
};

TEST_P(EconomyScreensLayoutTest, ThePrisonAndShopPage)
{
    StartPlayedGame();
    UI::UIShopPanel::Instance()->Show();
    for (const char* language : {"en", "zh-Hans"})
    {
        Picture("shop", language);
    }
}

TEST_P(EconomyScreensLayoutTest, TheUpgradeScreen)
{
    StartPlayedGame();
    UI::UIUpgradePanel::Instance()->Show();
    for (const char* language : {"en", "zh-Hans"})
    {
        Picture("upgrades", language);
    }
    UI::UIUpgradePanel::Instance()->ShowUpgradeInfo(4);
    for (const char* language : {"en", "zh-Hans"})
    {
        Picture("upgrade-info", language);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, EconomyScreensLayoutTest, ::testing::ValuesIn(PHONES),
                         [](const ::testing::TestParamInfo<Phone>& info)
                         { return std::string("Phone") + std::to_string(info.param.width); });

} // namespace
} // namespace GameTests
