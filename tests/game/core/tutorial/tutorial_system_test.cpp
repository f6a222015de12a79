#include "game/core/tutorial/tutorial_system.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/ui/tutorial_screens_fixture.h"

#include <vector>

namespace GameTests
{
namespace
{

using Core::MessageCenter;
using Core::TutorialSystem;

/// Which tutorial plays when, from the first-time flags, on the real game with its overlay and its
/// save file.
class TutorialSystemTest : public TutorialScreensFixture
{
protected:
    /// Uses the first card as a player's tap does.
    static void Summon() { FirstCard().TapCard(); }
    /// The next round, run until its banner has closed; the tutorial it brings.
    TutorialID NextRoundTutorial()
    {
        Battle().NextRound();
        EXPECT_TRUE(PassBanner());
        return Playing();
    }
};

TEST_F(TutorialSystemTest, AFreshGamePlaysTheWelcomeOnceAndItsFlagReachesTheSaveFile)
{
    StartFirstGame();
    EXPECT_EQ(Playing(), TutorialID::Game_Entry);
    EXPECT_TRUE(HintShown("GameEntry"));
    Flags expected = AllFlags(true);
    expected["GAME_STATUS_FIRST_GAME"] = false;
    EXPECT_EQ(GameFlags(), expected);

    RestartGame();

    EXPECT_EQ(SavedFlags(), expected);
    EXPECT_EQ(GameFlags(), expected) << "read back";
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_FALSE(HintShown("GameEntry"));
}

TEST_F(TutorialSystemTest, TheFirstBattlePausesOnTheTargetThenTwiceForASummonAndNeverAgain)
{
    StartFirstGame();
    Battle().StartBattle(0);
    EXPECT_EQ(Playing(), TutorialID::None) << "the welcome ends when the first battle starts";
    EXPECT_FALSE(HintShown("GameEntry"));
    ASSERT_TRUE(PassBanner());

    // Round 0: the target, then the first summon.
    EXPECT_EQ(Playing(), TutorialID::Destroy_Target);
    EXPECT_TRUE(HintShown("DestroyTarget"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Tutorial("DestroyTarget").GetComponent<Core::TutorialBase>()->Next();
    EXPECT_EQ(Playing(), TutorialID::Minion_Summon);
    EXPECT_FALSE(HintShown("DestroyTarget"));
    EXPECT_TRUE(HintShown("MinionSummon"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the summon pause holds the field on";
    Summon();
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_FALSE(HintShown("MinionSummon"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Summon();
    EXPECT_EQ(Playing(), TutorialID::None) << "a later summon plays nothing";

    // Round 1: the second summon; round 2: nothing.
    EXPECT_EQ(NextRoundTutorial(), TutorialID::Minion_Summon);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Summon();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(NextRoundTutorial(), TutorialID::None);
    Flags expected = AllFlags(false);
    expected["GAME_STATUS_FIRST_TECH"] = true;
    EXPECT_EQ(GameFlags(), expected);

    // Saved at the end of the battle and read back: the next battle plays none of them.
    Battle().CheckLose();
    EXPECT_EQ(SavedFlags(), expected);
    RestartGame();
    EXPECT_EQ(GameFlags(), expected);
    Battle().StartBattle(0);
    ASSERT_TRUE(PassBanner());
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

/// Flags met in a battle from its second round on, and the tutorial each round then brings.
struct RoundCase
{
    const char* name;
    bool firstRound1;
    bool firstRound2;
    std::vector<Core::TutorialID> fromRound1;
};

TEST_F(TutorialSystemTest, TheSecondSummonPauseWaitsForTheFirstAndComesOnlyInRoundOne)
{
    const std::vector<RoundCase> cases{
        // The first summon pause is still ahead: the second is not looked at, no later round plays one.
        {"both ahead", true, true, {Core::TutorialID::None, Core::TutorialID::None}},
        {"second ahead", false, true, {Core::TutorialID::Minion_Summon, Core::TutorialID::None}},
        {"none ahead", false, false, {Core::TutorialID::None, Core::TutorialID::None}},
    };
    StartFirstGame();
    for (const RoundCase& c : cases)
    {
        SetFlags(AllFlags(false));
        Battle().StartBattle(0);
        ASSERT_TRUE(PassBanner());
        Flags flags = AllFlags(false);
        flags["GAME_STATUS_FIRST_ROUND_1"] = c.firstRound1;
        flags["GAME_STATUS_FIRST_ROUND_2"] = c.firstRound2;
        SetFlags(flags);
        for (size_t i = 0; i < c.fromRound1.size(); ++i)
        {
            EXPECT_EQ(NextRoundTutorial(), c.fromRound1[i]) << c.name << ", round " << i + 1;
            if (Playing() == TutorialID::Minion_Summon)
            {
                Summon();
            }
        }
        EXPECT_EQ(GameFlags().at("GAME_STATUS_FIRST_ROUND_1"), c.firstRound1) << c.name;
        Battle().EndBattle();
    }
}

TEST_F(TutorialSystemTest, TheFirstWonLevelHintsAtTheTechnologiesUntilTheWinPanelCloses)
{
    StartFirstGame();
    SetFlags(AllFlags(false));
    Flags flags = AllFlags(false);
    flags["GAME_STATUS_FIRST_TECH"] = true;
    SetFlags(flags);
    StartFirstBattle();

    Battle().CheckWin();
    platform->RunFrames(2);
    EXPECT_EQ(Playing(), TutorialID::Tech_Select);
    EXPECT_TRUE(HintShown("TechSelect"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the hint does not stop the field";
    EXPECT_EQ(SavedFlags(), AllFlags(false)) << "the win's save writes the flag";

    const Engine::SceneObject& firstTech = UI::UIWinPanel::Instance()->techNode->GetChild(0);
    const auto* pointer =
        At(std::string(OVERLAY) + "/TechSelect/Hint/Pointer").GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(pointer->ScreenCenter().x, firstTech.GetComponent<Engine::RectTransform>()->ScreenCenter().x,
                1.0f)
        << "the pointer shows the first technology";
    Tap(firstTech);
    EXPECT_FALSE(UI::UIWinPanel::Instance()->root->ActiveSelf()) << "the technology closed the win panel";
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_FALSE(HintShown("TechSelect"));
    MessageCenter::Dispatch(MessageCenter::MESSAGE_TECH_SELECTED);
    Battle().isBattleFinished = false;
    Battle().CheckWin();
    EXPECT_EQ(Playing(), TutorialID::None) << "the second win plays nothing";
}

TEST_F(TutorialSystemTest, OnlyAForcedTutorialReplacesThePlayingOneAndAnIdWithoutComponentIsSkipped)
{
    StartFirstGame();
    ASSERT_EQ(Playing(), TutorialID::Game_Entry);

    TutorialSystem::PlayTutorial(TutorialID::Tech_Select, false);
    EXPECT_EQ(Playing(), TutorialID::Game_Entry);

    TutorialSystem::PlayTutorial(TutorialID::Tech_Select, true);
    EXPECT_EQ(Playing(), TutorialID::Tech_Select);
    EXPECT_FALSE(HintShown("GameEntry"));
    EXPECT_TRUE(HintShown("TechSelect"));
    MessageCenter::Dispatch(MessageCenter::MESSAGE_BATTLE_START);
    EXPECT_EQ(Playing(), TutorialID::Tech_Select) << "the welcome hidden with reset stopped listening";

    TutorialSystem::PlayTutorial(TutorialID::Upgrade_Minion, true);
    EXPECT_EQ(Playing(), TutorialID::Upgrade_Minion);
    EXPECT_FALSE(HintShown("TechSelect"));
    EXPECT_EQ(CountLog("找不到TutorialBase: Upgrade_Minion"), 1);
    TutorialSystem::EndPlayingTutorial();
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_EQ(CountLog("找不到TutorialBase: Upgrade_Minion"), 2);
}

} // namespace
} // namespace GameTests
