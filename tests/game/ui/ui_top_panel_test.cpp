#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/online/tarn_corvex_host.h"
#include "tests/game/ui/screens_fixture.h"

#include <string>

namespace GameTests
{
namespace TopBarTests
{

using ProjectTarn::Corvex::TarnCorvexHost;

class UITopPanelTest : public ScreensFixture
{
protected:
    void SetUp() override { StartScreens(); }
    void TearDown() override
    {
        TarnCorvexHost::SetIsDevTestBuild(false);
        Engine::Time::SetTimeScale(1.0f);
    }

    static std::string Bar() { return "UI/SafeArea/TopBar/TopPanel/Root/"; }
    static Engine::Label& Gold() { return *At(Bar() + "Gold/Amount").GetComponent<Engine::Label>(); }
    static Engine::Label& Humans() { return *At(Bar() + "Humans/Count").GetComponent<Engine::Label>(); }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
};

TEST_F(UITopPanelTest, GoldCountsUpToEveryChangeAndTheHumansTurnRedWhenThePrisonIsFull)
{
    const Core::Palette& palette = Core::Palette::Current();
    EXPECT_EQ(Gold().Text(), std::to_string(Game().currencyGold)) << "the first amount shows at once";
    ASSERT_GT(Game().currencyMaxHuman, 1);
    EXPECT_EQ(Humans().Text(), "0/" + std::to_string(Game().currencyMaxHuman));
    EXPECT_EQ(Humans().GetColor(), palette.screenMagenta);

    const int32_t before = Game().currencyGold;
    Game().ChangeCurrencyGold(500);
    platform->RunFrames(2);
    const int32_t shown = std::stoi(Gold().Text());
    EXPECT_GT(shown, before) << "counting";
    EXPECT_LT(shown, before + 500) << "still counting";
    platform->RunFor(1.0);
    EXPECT_EQ(Gold().Text(), std::to_string(before + 500));

    Game().ChangeCurrencyHuman(Game().currencyMaxHuman - 1);
    EXPECT_EQ(Humans().GetColor(), palette.screenMagenta) << "one place left";
    Game().ChangeCurrencyHuman(1);
    EXPECT_EQ(Humans().Text(),
              std::to_string(Game().currencyMaxHuman) + "/" + std::to_string(Game().currencyMaxHuman));
    EXPECT_EQ(Humans().GetColor(), palette.screenRed);
}

TEST_F(UITopPanelTest, TheCheatButtonIsThereExactlyWhileTheDeveloperOptionsAreOn)
{
    Engine::SceneObject& cheat = At(Bar() + "CheatBtn");
    EXPECT_FALSE(cheat.ActiveSelf()) << "a player's build";

    TarnCorvexHost::SetIsDevTestBuild(true);
    platform->RunFrames(1);
    ASSERT_TRUE(cheat.ActiveInHierarchy());
    Tap(cheat);
    EXPECT_TRUE(At("UI/SafeArea/Menu/MenuPanel/CheatPanel").ActiveInHierarchy());

    TarnCorvexHost::SetIsDevTestBuild(false);
    platform->RunFrames(1);
    EXPECT_FALSE(cheat.ActiveSelf());
}

TEST_F(UITopPanelTest, TheMenuButtonOpensTheMenu)
{
    Tap(At(Bar() + "MenuBtn"));
    EXPECT_TRUE(At("UI/SafeArea/Menu/MenuPanel/Root").ActiveInHierarchy());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

} // namespace TopBarTests
} // namespace GameTests
