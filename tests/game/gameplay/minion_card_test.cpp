#include "engine/core/pointer_event.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/gameplay/minion_card.h"
#include "tests/game/battle_fixture.h"

#include <string>

namespace GameTests
{
namespace
{

using Gameplay::GameplayMinion;
using Gameplay::MinionCard;

class MinionCardTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        CountMessages();
        Battle().maxCostPerRound = {10};
        Battle().StartBattle(0);
        FinishBanner();
    }

    /// A card of the player's minion `name`, wired and drawn as the battle screen does.
    MinionCard& Card(const std::string& name)
    {
        Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*Game().minionCardPrefab);
        auto* card = copy.GetComponent<MinionCard>();
        card->minionPrefab = &Template(std::string(PLAYER_FOLDER) + name);
        card->InitCard();
        card->RefreshCard();
        return *card;
    }

    static void SetBudget(int32_t budget)
    {
        Battle().maxCost = budget;
        Battle().usedCost = 0;
    }

    static int PlayerMinions()
    {
        int count = 0;
        for (const GameplayMinion* minion : Engine::FindObjectsOfType<GameplayMinion>())
        {
            count += minion->group == Core::MinionGroup::Player ? 1 : 0;
        }
        return count;
    }

    static void Press(MinionCard& card) { card.OnPointerDown(Engine::PointerEvent{}); }
    static void Release(MinionCard& card)
    {
        card.OnPointerUp(Engine::PointerEvent{});
        card.cardBtn->Click();
    }
};

struct RepeatRateCase
{
    int32_t budget;
    float rate;
};

class RepeatRateTest : public MinionCardTest, public ::testing::WithParamInterface<RepeatRateCase>
{
};

TEST_P(RepeatRateTest, AHoldRepeatsAtTheMinionsShareOfTheBudgetAtMostEveryFifthOfASecond)
{
    SetBudget(GetParam().budget);
    MinionCard& card = Card("Bone");

    Press(card);

    EXPECT_FLOAT_EQ(card.RepeatRate(), GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(Budgets, RepeatRateTest,
                         ::testing::Values(RepeatRateCase{10, 0.2f}, RepeatRateCase{20, 0.15f},
                                           RepeatRateCase{60, 0.05f}));

TEST_F(MinionCardTest, HoldingACardSummonsUntilTheBudgetRunsOutThenFailsSilently)
{
    SetBudget(5);
    MinionCard& card = Card("BoneArcher");
    ASSERT_EQ(card.Cost(), 2);

    Press(card);
    RunSeconds(0.15);
    EXPECT_EQ(PlayerMinions(), 0) << "nothing before the first interval";
    RunSeconds(1.0);

    EXPECT_EQ(PlayerMinions(), 2);
    EXPECT_EQ(Battle().RemainingCost(), 1);
    EXPECT_EQ(summons, 2);
    EXPECT_EQ(card.RepeatCountIdx(), 0.0f) << "the failed use resets the counter";
    EXPECT_FALSE(card.repeatCount->ActiveSelf());
    Release(card);
    EXPECT_EQ(PlayerMinions(), 2) << "the release that ends a hold that summoned is no tap";
}

TEST_F(MinionCardTest, TheRepeatCounterShowsFromTheFifthSummonOfAHold)
{
    SetBudget(60);
    MinionCard& card = Card("Bone");
    Press(card);

    ASSERT_TRUE(RunUntil([&] { return card.RepeatCountIdx() == 4.0f; }, 2.0));
    EXPECT_FALSE(card.repeatCount->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return card.RepeatCountIdx() == 5.0f; }, 1.0));
    EXPECT_TRUE(card.repeatCount->ActiveSelf());
    EXPECT_EQ(card.repeatCountText->Text(), "x 5");

    Release(card);
    EXPECT_EQ(card.RepeatCountIdx(), 0.0f);
    EXPECT_FALSE(card.repeatCount->ActiveSelf());
}

TEST_F(MinionCardTest, OneCostSavingMinionOfTheCardsTypeOnTheFieldTakesOneOffTheCostHoweverManyThereAre)
{
    SetBudget(10);
    MinionCard& card = Card("Demon");
    ASSERT_EQ(card.Cost(), 4);
    EXPECT_EQ(card.costText->GetColor(), Engine::Color::White());

    Spawn(std::string(PLAYER_FOLDER) + "Imp", {-6.0f, 0.0f});
    card.RefreshCard();
    EXPECT_EQ(card.Cost(), 3);
    EXPECT_EQ(card.costText->Text(), "3");
    EXPECT_EQ(card.costText->GetColor(), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    Spawn(std::string(PLAYER_FOLDER) + "Imp", {-6.0f, 1.0f});
    card.RefreshCard();
    EXPECT_EQ(card.Cost(), 3);

    SetBudget(2);
    card.RefreshCard();
    EXPECT_EQ(card.costText->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(card.cardBtn->Interactable());
}

TEST_F(MinionCardTest, EveryUseAnnouncesOneSummonWhateverItsCount)
{
    SetBudget(10);
    Template(std::string(PLAYER_FOLDER) + "Bone").GetComponent<GameplayMinion>()->spawnCount = 3;
    MinionCard& card = Card("Bone");

    card.UseCard();

    EXPECT_EQ(summons, 1);
    EXPECT_EQ(PlayerMinions(), 3);
    EXPECT_EQ(Battle().usedCost, 1);
}

TEST_F(MinionCardTest, ATapSummonsOnceEvenWhileTimeStandsStill)
{
    SetBudget(10);
    MinionCard& card = Card("Bone");
    Engine::Time::SetTimeScale(0.0f);
    platform->RunFrames(1);

    Press(card);
    RunSeconds(1.0);
    EXPECT_EQ(PlayerMinions(), 0) << "the hold waits for scaled time";
    Release(card);

    EXPECT_EQ(PlayerMinions(), 1);
    EXPECT_EQ(summons, 1);
}

} // namespace
} // namespace GameTests
