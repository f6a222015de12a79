#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/tech_scripts/tech_scripts.h"
#include "runtime/random.h"
#include "tests/game/battle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace GameTests::RogueManagerTests
{
namespace
{

using Core::RogueManager;

class RogueManagerTest : public BattleFixture
{
protected:
    void SetUp() override { StartBattleGame(); }

    static RogueManager& Rogue() { return *RogueManager::Instance(); }
    static Engine::SceneObject& Tech(const std::string& name)
    {
        return Template(std::string(RogueManager::TECH_FOLDER) + "/" + name);
    }
    template <class Kind> static Kind& Config(const std::string& name)
    {
        auto* config = Tech(name).GetComponent<Kind>();
        EXPECT_NE(config, nullptr) << name;
        return *config;
    }
    static std::vector<std::string> Names(const std::vector<Engine::SceneObject*>& techs)
    {
        std::vector<std::string> names;
        for (const Engine::SceneObject* tech : techs)
        {
            names.push_back(tech->Name());
        }
        return names;
    }
    /// The ordinary technologies, then the legendary ones, by name.
    static std::vector<std::string> TechNames(bool legendary)
    {
        std::vector<std::string> names;
        for (const auto& tech : Rogue().allTechList)
        {
            if (tech->GetComponent<UI::TechConfig>()->isLegend == legendary)
            {
                names.push_back(tech->Name());
            }
        }
        return names;
    }
};

TEST_F(RogueManagerTest, EveryTechnologyOfTheListIsLoadedInCatalogueOrder)
{
    ASSERT_EQ(Rogue().allTechList.size(), 19u);
    EXPECT_EQ(Rogue().allTechList.front()->Name(), "SharpClaws");
    EXPECT_FALSE(TechNames(true).empty());
    EXPECT_FALSE(TechNames(false).empty());
}

TEST_F(RogueManagerTest, TwoDamagePicksAndARoundDamagePickAddUpWithTheRoundBonusPerTechnology)
{
    Config<Gameplay::TechScripts::TechMinionDamage>("SharpClaws").prop = 0.1f;
    Config<Gameplay::TechScripts::TechMinionRoundDamage>("Momentum").prop = 0.05f;
    Rogue().techListStr = {"SharpClaws", "SharpClaws", "Momentum"};

    Rogue().RefreshProp();

    EXPECT_FLOAT_EQ(Rogue().roguePropMinionDamageModify, 0.1f + 0.1f + 0.05f * 3);
}

TEST_F(RogueManagerTest, ASavedNameWithoutTemplateAddsNothingButCountsForTheRoundBonus)
{
    Config<Gameplay::TechScripts::TechMinionRoundDamage>("Momentum").prop = 0.05f;
    Rogue().techListStr = {"Momentum", "Retired"};

    Rogue().RefreshProp();

    EXPECT_FLOAT_EQ(Rogue().roguePropMinionDamageModify, 0.05f * 2);
}

TEST_F(RogueManagerTest, AddingACopyTakesItsTemplatesNameAndResettingClearsEveryModifier)
{
    Engine::SceneObject& card = Engine::SceneObject::Instantiate(Tech("DarkTithe"));
    Rogue().AddTech(card);
    Rogue().AddTech(Tech("Martyrdom"));
    EXPECT_EQ(Rogue().techListStr, (std::vector<std::string>{"DarkTithe", "Martyrdom"}));
    EXPECT_EQ(Rogue().roguePropMaxCost, Config<Gameplay::TechScripts::TechMaxCost>("DarkTithe").prop);
    EXPECT_TRUE(Rogue().roguePropDeathBomb);

    Rogue().ResetTech();
    EXPECT_TRUE(Rogue().techListStr.empty());
    EXPECT_EQ(Rogue().roguePropMaxCost, 0);
    EXPECT_FALSE(Rogue().roguePropDeathBomb);
    Rogue().RefreshProp();
    const Core::RogueProps cleared;
    EXPECT_EQ(Rogue().roguePropMinionDamageModify, cleared.roguePropMinionDamageModify);
    EXPECT_EQ(Rogue().roguePropMaxCost, cleared.roguePropMaxCost);
}

TEST_F(RogueManagerTest, AskingForAtLeastEveryTechnologyOffersThemAllInListOrderEvenTakenLegends)
{
    Rogue().techListStr = TechNames(true);
    const std::vector<Engine::SceneObject*> offer =
        Rogue().PickRandomTechs(static_cast<int32_t>(Rogue().allTechList.size()));

    ASSERT_EQ(offer.size(), Rogue().allTechList.size());
    for (size_t i = 0; i < offer.size(); ++i)
    {
        EXPECT_EQ(offer[i], Rogue().allTechList[i].Get());
    }
}

TEST_F(RogueManagerTest, ALegendWeighsItsBaseWeightRaisedByTheLegendUpgradeAndNothingOnceTaken)
{
    Rogue().legendWeight = 10;
    Core::UpgradeManager::Instance()->upgradePropLegendTech = 0.1f;
    Core::UpgradeManager::Instance()->upgradeLevelLegendTech = 5;
    const std::string legend = TechNames(true).front();

    EXPECT_EQ(Rogue().TechWeight(Tech(legend)), 15);
    EXPECT_EQ(Rogue().TechWeight(Tech("SharpClaws")), Rogue().normalWeight);
    Rogue().techListStr = {legend};
    EXPECT_EQ(Rogue().TechWeight(Tech(legend)), 0);
    Rogue().techListStr = {"SharpClaws"};
    EXPECT_EQ(Rogue().TechWeight(Tech("SharpClaws")), Rogue().normalWeight) << "ordinary ones come again";
}

TEST_F(RogueManagerTest, TheOfferFollowsTheWeightsOverManySeededDraws)
{
    Rogue().normalWeight = 10;
    Rogue().legendWeight = 30;
    Runtime::GameRandom().Reseed(11);
    int64_t total = 0;
    std::map<std::string, int32_t> weights;
    for (const auto& tech : Rogue().allTechList)
    {
        weights[tech->Name()] = Rogue().TechWeight(*tech);
        total += weights[tech->Name()];
    }
    constexpr int DRAWS = 20000;
    std::map<std::string, int> drawn;
    std::map<std::string, int> offered;

    for (int draw = 0; draw < DRAWS; ++draw)
    {
        const std::vector<Engine::SceneObject*> offer = Rogue().PickRandomTechs(3);
        ASSERT_EQ(offer.size(), 3u);
        drawn[offer.front()->Name()] += 1;
        for (const Engine::SceneObject* tech : offer)
        {
            offered[tech->Name()] += 1;
        }
        EXPECT_EQ(std::set<const Engine::SceneObject*>(offer.begin(), offer.end()).size(), 3u)
            << "no repeats";
    }

    // The first choice of an offer comes up in proportion to its weight (within 5 standard deviations).
    for (const auto& [name, weight] : weights)
    {
        const double p = static_cast<double>(weight) / static_cast<double>(total);
        EXPECT_NEAR(drawn[name], DRAWS * p, 5.0 * std::sqrt(DRAWS * p * (1.0 - p))) << name;
    }
    EXPECT_GT(offered[TechNames(true).front()], offered["SharpClaws"]) << "heavier ones are offered more";
}

TEST_F(RogueManagerTest, ATakenLegendIsNeverOfferedAgain)
{
    const std::string legend = TechNames(true).front();
    Rogue().techListStr = {legend};
    Rogue().legendWeight = 1000;

    for (int draw = 0; draw < 500; ++draw)
    {
        const std::vector<std::string> offer = Names(Rogue().PickRandomTechs(3));
        ASSERT_EQ(std::count(offer.begin(), offer.end(), legend), 0);
    }
}

TEST_F(RogueManagerTest, WhenTheWeightsRunOutTheOfferEndsWithFewerAndNeverAnEmptySlot)
{
    // No ordinary technology weighs anything and every legend but one is taken: one has weight left.
    Rogue().normalWeight = 0;
    std::vector<std::string> legends = TechNames(true);
    const std::string left = legends.back();
    legends.pop_back();
    Rogue().techListStr = legends;

    const std::vector<Engine::SceneObject*> offer = Rogue().PickRandomTechs(3);
    EXPECT_EQ(Names(offer), (std::vector<std::string>{left}));

    Rogue().techListStr.push_back(left);
    EXPECT_TRUE(Rogue().PickRandomTechs(3).empty());
    Rogue().normalWeight = -5;
    EXPECT_TRUE(Rogue().PickRandomTechs(3).empty()) << "a negative weight counts as none";
    EXPECT_TRUE(Rogue().PickRandomTechs(0).empty());
}

} // namespace
} // namespace GameTests::RogueManagerTests
