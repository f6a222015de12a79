#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/prefs/save_store.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/online/tarn_corvex_host.h"
#include "game/ui/ui_menu_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <limits>
#include <string>

namespace GameTests
{
namespace CheatTests
{

using ProjectTarn::Corvex::TarnCorvexHost;

constexpr const char* CHEATS = "UI/SafeArea/Menu/MenuPanel/CheatPanel";

class UIMenuCheatsTest : public ScreensFixture
{
protected:
    void TearDown() override
    {
        TarnCorvexHost::SetIsDevTestBuild(false);
        Engine::Time::SetTimeScale(1.0f);
    }

    static UI::UIMenuPanel& Menu() { return *UI::UIMenuPanel::Instance(); }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static Core::LevelManager& Levels() { return *Core::LevelManager::Instance(); }
    static Engine::SceneObject& Button(const std::string& name)
    {
        return At(std::string(CHEATS) + "/Window/" + name);
    }

    /// Opens the cheat panel of a developer's build, laid out for a player's taps.
    void OpenCheats()
    {
        TarnCorvexHost::SetIsDevTestBuild(true);
        Menu().ShowCheatPanel();
        platform->RunFrames(1);
    }
};

TEST_F(UIMenuCheatsTest, TheCheatPanelOpensOnlyInDevelopmentAndTestBuilds)
{
    StartScreens();
    Menu().ShowCheatPanel();
    EXPECT_FALSE(At(CHEATS).ActiveSelf()) << "a player's build: nothing happens";

    TarnCorvexHost::SetIsDevTestBuild(true);
    Menu().ShowCheatPanel();
    ASSERT_TRUE(At(CHEATS).ActiveInHierarchy());
    Tap(Button("CloseBtn"));
    EXPECT_FALSE(At(CHEATS).ActiveSelf());
}

TEST_F(UIMenuCheatsTest, TheGoldCheatAddsItsAmountToTheTopBarAndStopsAtTheLimit)
{
    StartScreens();
    OpenCheats();
    const int32_t before = Game().currencyGold;
    Tap(Button("Buttons/GoldBtn"));
    EXPECT_EQ(Game().currencyGold, before + 99900000);
    platform->RunFor(1.0);
    EXPECT_EQ(At("UI/SafeArea/TopBar/TopPanel/Root/Gold/Amount").GetComponent<Engine::Label>()->Text(),
              std::to_string(before + 99900000));

    Game().currencyGold = std::numeric_limits<int32_t>::max() - 5;
    Tap(Button("Buttons/GoldBtn"));
    EXPECT_EQ(Game().currencyGold, std::numeric_limits<int32_t>::max());
}

struct SkipCase
{
    const char* button;
    int32_t from;
    int32_t to;
};

class UIMenuSkipTest : public UIMenuCheatsTest, public ::testing::WithParamInterface<SkipCase>
{
};

TEST_P(UIMenuSkipTest, SkippingMovesTheCurrentLevelOnlyWithinTheGamesLevels)
{
    StartScreens();
    ASSERT_EQ(Levels().LevelCount(), 30) << "three worlds of ten levels";
    ASSERT_EQ(Levels().savePointLevelIdxList, (std::vector<int32_t>{0, 10, 20}));
    OpenCheats();
    Levels().currentLevel = GetParam().from;
    const int32_t savePoint = Levels().savePoint;

    Tap(Button(std::string("Buttons/") + GetParam().button));
    EXPECT_EQ(Levels().currentLevel, GetParam().to);
    EXPECT_EQ(Levels().savePoint, savePoint) << "the save point stays";
}

INSTANTIATE_TEST_SUITE_P(Levels, UIMenuSkipTest,
                         ::testing::Values(SkipCase{"SkipWorldBtn", 0, 10}, SkipCase{"SkipWorldBtn", 13, 20},
                                           SkipCase{"SkipWorldBtn", 20, 29}, SkipCase{"SkipWorldBtn", 25, 29},
                                           SkipCase{"SkipWorldBtn", 29, 29}, SkipCase{"SkipStageBtn", 0, 1},
                                           SkipCase{"SkipStageBtn", 9, 10},
                                           SkipCase{"SkipStageBtn", 29, 29}));

TEST_F(UIMenuCheatsTest, TheUnitCheatStrengthensTheFirstTwoDeckMinionsAndSaves)
{
    SeedSave(
        [](Engine::SaveStore& store) {
            store.SetStringList("deckListStr", {"Zombie", "Bone", "BoneArcher"});
        });
    StartScreens();
    const auto* third = Game().deckList[2]->GetComponent<Gameplay::GameplayMinion>();
    const int32_t thirdAttack = third->baseAttack;
    OpenCheats();
    Engine::SaveStore::Default().DeleteFile();

    Tap(Button("Buttons/UnitBtn"));
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& minion = *Game().deckList[i]->GetComponent<Gameplay::GameplayMinion>();
        EXPECT_EQ(minion.baseAttack, 50);
        EXPECT_EQ(minion.baseMaxHp, 1000);
        EXPECT_FLOAT_EQ(minion.speed, 3.0f);
    }
    EXPECT_EQ(third->baseAttack, thirdAttack) << "the third is left as it is";
    ASSERT_TRUE(Engine::SaveStore::Default().Commit());
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetStringList("deckListStr"),
              (std::vector<std::string>{"Zombie", "Bone", "BoneArcher"}))
        << "the progress was saved";
}

} // namespace CheatTests
} // namespace GameTests
