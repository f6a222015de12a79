#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/minion_card.h"
#include "game/ui/tech_config.h"
#include "game/ui/tech_icon_config.h"
#include "tests/game/ui/battle_screens_fixture.h"

#include <algorithm>

namespace GameTests
{
namespace
{

class UIBattlePanelTest : public BattleScreensFixture
{
protected:
    void SetUp() override { StartBattleScreens(); }

    /// The enemy's minions on the field, which the map's towers put there.
    static size_t EnemiesOnTheMap()
    {
        const auto minions = Engine::FindObjectsOfType<Gameplay::GameplayMinion>();
        return static_cast<size_t>(std::count_if(minions.begin(), minions.end(),
                                                 [](const Gameplay::GameplayMinion* minion)
                                                 { return minion->group == Core::MinionGroup::Enemy; }));
    }

    static Engine::SceneObject& Minion(const std::string& name)
    {
        return *Engine::Resources::Load<Engine::SceneObject>(
            std::string(Core::GameManager::MINION_CONFIG_FOLDER) + "/" + name);
    }
};

struct BudgetCase
{
    const char* name;
    int32_t maxCost;
    int32_t usedCost;
    float barWidth;
    float share;
    const char* count;
    bool spent;
};

class UIBattlePanelBudgetTest : public UIBattlePanelTest, public ::testing::WithParamInterface<BudgetCase>
{
};

TEST_P(UIBattlePanelBudgetTest, TheBarGrowsWithTheBudgetUpToItsCapAndShowsWhatIsLeft)
{
    const BudgetCase& budget = GetParam();
    Panel().costBarMaxWidth = 400.0f;
    Battle().maxCost = budget.maxCost;
    Battle().usedCost = budget.usedCost;

    Panel().RefreshMp();

    EXPECT_FLOAT_EQ(Panel().costBarRectTransform->SizeDelta().x, budget.barWidth);
    EXPECT_FLOAT_EQ(Panel().costBarRectTransform->SizeDelta().y, 100.0f);
    EXPECT_FLOAT_EQ(Panel().mpSlider->Value(), budget.share);
    EXPECT_EQ(Panel().mpCountText->Text(), budget.count);
    const Core::Palette& colors = Core::Palette::Current();
    EXPECT_EQ(Panel().mpCountText->GetColor(), budget.spent ? colors.screenRed : colors.screenWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, UIBattlePanelBudgetTest,
    ::testing::Values(BudgetCase{"TenPointsDrawSixteenUnitsEach", 10, 0, 160.0f, 1.0f, "10/10", false},
                      BudgetCase{"ThirtyPointsAreCappedAtTheWidest", 30, 0, 400.0f, 1.0f, "30/30", false},
                      BudgetCase{"FiveOfTwelveSpent", 12, 5, 192.0f, 7.0f / 12.0f, "7/12", false},
                      BudgetCase{"AllOfTwelveSpentTurnsRed", 12, 12, 192.0f, 0.0f, "0/12", true},
                      BudgetCase{"NoBudgetBeforeTheFirstRound", 0, 0, 0.0f, 0.0f, "0/0", true}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return info.param.name; });

TEST_F(UIBattlePanelTest, TheDeckBecomesCardsInDeckOrderAndTheLaterOfTheCostliestIsTheBiggestMinion)
{
    Core::GameManager& game = *Core::GameManager::Instance();
    const char* names[] = {"BoneBomber", "Lich", "Demon", "Zombie"};
    const int32_t costs[] = {3, 5, 5, 2};
    game.deckList.clear();
    for (size_t i = 0; i < 4; ++i)
    {
        Minion(names[i]).GetComponent<Gameplay::GameplayMinion>()->mpCost = costs[i];
        game.deckList.emplace_back(&Minion(names[i]));
    }

    Panel().MakeDeck();

    EXPECT_EQ(game.biggestMinionPrefab.Get(), &Minion("Demon"));
    ASSERT_EQ(Panel().cardList.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const std::string path = std::string(HUD) + "/Cards/MinionCard(Clone)#" + std::to_string(i + 1);
        EXPECT_EQ(At(path).GetComponent<Gameplay::MinionCard>(), Panel().cardList[i].Get()) << path;
        EXPECT_EQ(Panel().cardList[i]->minionPrefab.Get(), &Minion(names[i]));
        EXPECT_EQ(TextAt(path + "/CostBand/Cost"), std::to_string(costs[i]));
    }
}

TEST_F(UIBattlePanelTest, AnEmptyDeckLeavesNoCardsAndNoBiggestMinion)
{
    Core::GameManager& game = *Core::GameManager::Instance();
    ASSERT_FALSE(Panel().cardList.empty());
    game.deckList.clear();

    Panel().MakeDeck();

    EXPECT_TRUE(Panel().cardList.empty());
    EXPECT_EQ(At(std::string(HUD) + "/Cards").ChildCount(), 0u);
    EXPECT_FALSE(game.biggestMinionPrefab);
}

TEST_F(UIBattlePanelTest, EveryTechnologyOfTheRunGetsItsIconAndAnUnknownOneTheTemplatesPicture)
{
    Core::RogueManager& rogue = *Core::RogueManager::Instance();
    rogue.techListStr = {"SharpClaws", "NoSuchTechnology", "Frenzy"};

    Panel().RefreshTech();

    const Engine::SceneObject& techs = At(std::string(HUD) + "/Top/Techs");
    ASSERT_EQ(techs.ChildCount(), 3u);
    auto iconOf = [&](size_t index)
    { return techs.GetChild(index).GetComponent<UI::TechIconConfig>()->techIcon->GetSprite(); };
    auto techPicture = [](const std::string& name)
    {
        return Engine::Resources::Load<Engine::SceneObject>(std::string(Core::RogueManager::TECH_FOLDER) +
                                                            "/" + name)
            ->GetComponent<UI::TechConfig>()
            ->techIcon;
    };
    EXPECT_EQ(iconOf(0), techPicture("SharpClaws"));
    EXPECT_EQ(iconOf(1), Engine::Graphics::FindSprite("icon/scroll"));
    EXPECT_EQ(iconOf(2), techPicture("Frenzy"));

    rogue.techListStr.clear();
    Panel().RefreshTech();
    EXPECT_EQ(techs.ChildCount(), 0u);
}

TEST_F(UIBattlePanelTest, HoldingACardOnTheScreenSummonsAgainAndAgainUntilTheBudgetIsSpent)
{
    StartBattleAndFinishBanner();
    const std::string path = std::string(HUD) + "/Cards/MinionCard(Clone)#1";
    const Gameplay::MinionCard& card = *At(path).GetComponent<Gameplay::MinionCard>();
    ASSERT_EQ(card.Cost(), 1);
    const Engine::Vector2 onCard = At(path).GetComponent<Engine::RectTransform>()->ScreenCenter();

    Engine::Input::PushMouseButton(0, true, onCard);
    ASSERT_TRUE(RunUntil([] { return Battle().RemainingCost() == 0; }, 5.0));
    Engine::Input::PushMouseButton(0, false, onCard);
    platform->RunFrames(1);

    EXPECT_EQ(Engine::FindObjectsOfType<Gameplay::GameplayMinion>().size() - EnemiesOnTheMap(),
              static_cast<size_t>(Battle().maxCost))
        << "one skeleton for each point of the budget";
    EXPECT_FALSE(card.cardBtn->Interactable());
}

TEST_F(UIBattlePanelTest, TheBattleScreenShowsForTheBattleAndItsCardsFollowTheBudget)
{
    EXPECT_FALSE(At(HUD).ActiveSelf());
    StartBattleAndFinishBanner();
    ASSERT_TRUE(At(HUD).ActiveSelf());
    Gameplay::MinionCard& card = *Panel().cardList.back();

    Battle().ChangeCost(Battle().RemainingCost() - card.Cost() + 1);

    EXPECT_FALSE(card.cardBtn->Interactable()) << "the budget left no longer covers the card";
    EXPECT_TRUE(Panel().cardList.front()->cardBtn->Interactable());
    Battle().EndBattle();
    EXPECT_FALSE(At(HUD).ActiveSelf());
}

} // namespace
} // namespace GameTests
