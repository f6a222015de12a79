#include "engine/localization/localization.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/label_fit.h"
#include "game/ui/ui_shop_panel.h"
#include "game/ui/ui_upgrade_panel.h"
#include "tests/game/ui/economy_screens_fixture.h"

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

struct PixelBox
{
    float left, bottom, right, top;

    bool Overlaps(const PixelBox& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

PixelBox BoxOf(const Engine::SceneObject& object)
{
    Engine::Vector2 corners[4];
    object.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

/// The shop page (prison and gifts) and the upgrade screen on phone pictures in both languages, as a
/// player who has played a while sees them. With TARN_SCREENSHOT_DIR set, the pictures are written
/// there as PNG files ("shop-540x1170-en.png", ...).
class EconomyScreensLayoutTest : public EconomyScreensFixture, public ::testing::WithParamInterface<Phone>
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

    /// In each language: the screen under `root` laid out and drawn (and written when asked to); no
    /// label overflows; every control lies in the safe area, clear of the others, and a tap on its
    /// centre reaches it.
    void CheckScreen(const std::string& screen, const std::string& root,
                     const std::vector<std::string>& controls)
    {
        for (const char* language : {"en", "zh-Hans"})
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
            for (const Engine::Label* label : UI::FindOverflowingLabels(At(root)))
            {
                ADD_FAILURE() << ProjectTarn::PathOf(label->GetSceneObject()) << " \"" << label->Text()
                              << "\" overflows in " << language;
            }
            CheckControls(controls);
        }
        Engine::Localization::SetCurrentLanguage("en");
    }

    void CheckControls(const std::vector<std::string>& controls) const
    {
        const Engine::ScreenRect safe = GetParam().safeArea;
        std::vector<PixelBox> boxes;
        for (const std::string& path : controls)
        {
            const Engine::SceneObject& control = At(path);
            const PixelBox box = BoxOf(control);
            EXPECT_TRUE(box.left >= safe.x && box.right <= safe.x + safe.width && box.bottom >= safe.y &&
                        box.top <= safe.y + safe.height)
                << path << " leaves the safe area";
            for (size_t other = 0; other < boxes.size(); ++other)
            {
                EXPECT_FALSE(box.Overlaps(boxes[other])) << path << " overlaps " << controls[other];
            }
            boxes.push_back(box);
            const Engine::SceneObject* hit =
                Engine::EventSystem::Raycast(control.GetComponent<Engine::RectTransform>()->ScreenCenter());
            EXPECT_TRUE(hit != nullptr && (hit == &control || hit->IsChildOf(control)))
                << path << " is covered";
        }
    }
};

TEST_P(EconomyScreensLayoutTest, ThePrisonAndTheShopShareTheFirstPage)
{
    StartPlayedGame();
    UI::UIShopPanel::Instance()->Show();

    CheckScreen("shop", "UI/SafeArea/Main",
                {std::string(PRISON) + "Actions/EnlargeBtn", std::string(PRISON) + "Actions/SummonBtn",
                 std::string(PRISON) + "Actions/SacrificeBtn", std::string(SHOP) + "GoldGift/ClaimBtn",
                 std::string(SHOP) + "HumanGift/ClaimBtn"});

    // Broke, with a full prison: the price is red, the enlargement greyed, the notice in the cell.
    Game().ChangeCurrencyGold(-Game().currencyGold);
    Game().ChangeCurrencyHuman(Game().currencyMaxHuman - Game().currencyHuman);
    CheckScreen("shop-full", "UI/SafeArea/Main", {});
}

TEST_P(EconomyScreensLayoutTest, TheUpgradeScreenAndItsInfoPanel)
{
    StartPlayedGame();
    UI::UIUpgradePanel::Instance()->Show();
    std::vector<std::string> controls{std::string(UPGRADES) + "Purchase/BuyBtn",
                                      std::string(UPGRADES) + "Purchase/VideoBtn"};
    for (int kind = 1; kind <= 9; ++kind)
    {
        controls.push_back(std::string(UPGRADES) + "Grid/Entry" + std::to_string(kind));
    }
    CheckScreen("upgrades", "UI/SafeArea/Main/Upgrades", controls);

    UI::UIUpgradePanel::Instance()->ShowUpgradeInfo(4);
    CheckScreen("upgrade-info", "UI/Popups/Stack/UpgradeInfo", {"UI/Popups/Stack/UpgradeInfo/CloseBtn"});

    // Every kind at the cap of the world: the notice replaces both purchases.
    UI::UIUpgradePanel::Instance()->HideUpgradeInfo();
    for (int kind = 1; kind <= 9; ++kind)
    {
        Core::UpgradeManager::Instance()->SetLevel(kind, Core::UpgradeManager::Instance()->MaxLevel());
    }
    UI::UIUpgradePanel::Instance()->RefreshBtn();
    UI::UIUpgradePanel::Instance()->RefreshAllUpgradeEntry();
    CheckScreen("upgrades-capped", "UI/SafeArea/Main/Upgrades", {});
}

INSTANTIATE_TEST_SUITE_P(Phones, EconomyScreensLayoutTest, ::testing::ValuesIn(PHONES),
                         [](const ::testing::TestParamInfo<Phone>& info)
                         { return std::string("Phone") + std::to_string(info.param.width); });

} // namespace
} // namespace GameTests
