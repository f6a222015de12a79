#include "engine/localization/localization.h"
#include "engine/prefs/save_store.h"
#include "engine/render/animator.h"
#include "engine/ui/canvas_group.h"
#include "game/core/common/palette.h"
#include "game/online/ads_manager.h"
#include "game/ui/daily_ad_allowance.h"
#include "runtime/date_time_offset.h"
#include "tests/game/ui/collection_fixture.h"

#include <map>

namespace GameTests
{
namespace
{

class GachaPanelTest : public CollectionFixture
{
protected:
    void SetUp() override
    {
        StartScreens();
        ShowSummoning();
    }
    void TearDown() override { Runtime::DateTimeOffset::SetClock({}); }

    static std::string Part(const std::string& path) { return std::string(SUMMONING) + "/" + path; }
    static bool Revealing() { return Summoning().GetComponent<Engine::Animator>()->IsInState("Show"); }
    /// Makes `minion` the only minion a summon can draw.
    static void DrawOnly(const char* minion) { Game().allCardList = Minions({minion}); }
    static void SetDay(int month, int day)
    {
        Runtime::DateTimeOffset::SetClock(
            [month, day] { return Runtime::DateTimeOffset::FromCivil(2025, month, day, 12); });
    }
};

TEST_F(GachaPanelTest, AGoldSummonWithExactlyThePriceLeavesNoGoldAndTurnsThePriceRed)
{
    ASSERT_GT(Game().gachaCost, 0);
    Game().ChangeCurrencyGold(Game().gachaCost - Game().currencyGold);
    EXPECT_TRUE(Usable(Part("GoldSummon")));
    EXPECT_EQ(Text(Part("GoldSummon/Price/Value")), std::to_string(Game().gachaCost));
    EXPECT_EQ(At(Part("GoldSummon/Price/Value")).GetComponent<Engine::Label>()->GetColor(),
              Core::Palette::Current().screenHighlight);

    Tap(At(Part("GoldSummon")));

    EXPECT_EQ(Game().currencyGold, 0);
    EXPECT_TRUE(Revealing());
    EXPECT_FALSE(Usable(Part("GoldSummon")));
    EXPECT_EQ(At(Part("GoldSummon/Price/Value")).GetComponent<Engine::Label>()->GetColor(),
              Core::Palette::Current().screenRed);
    Engine::SaveStore saved(SavePath());
    EXPECT_EQ(saved.GetInt("currencyGold", -1), 0) << "a summon saves the game";

    Summoning().Gacha();
    EXPECT_EQ(Game().currencyGold, 0) << "no summon on credit";
}

struct DrawCase
{
    const char* name;
    const char* minion;
    std::vector<const char*> deck;
    std::vector<const char*> owned;
    int32_t shardsBefore;
    /// After the draw.
    std::vector<std::string> deckAfter;
    int32_t shardsAfter;
    const char* outcome;
};

void PrintTo(const DrawCase& draw, std::ostream* out)
{
    *out << draw.name;
}

class GachaDrawTest : public GachaPanelTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(GachaDrawTest, ANewMinionIsUnlockedAndJoinsADeckWithRoomAnOwnedOneGainsAShard)
{
    const DrawCase& c = GetParam();
    Game().deckList.clear();
    for (const char* name : c.deck)
    {
        Game().deckList.emplace_back(&Minion(name));
    }
    Game().unlockedCardList.clear();
    for (const char* name : c.owned)
    {
        Game().unlockedCardList.emplace_back(&Minion(name));
    }
    Game().ShardDict = {{c.minion, c.shardsBefore}};
    Collection().MakeCardList();
    DrawOnly(c.minion);

    Summoning().GetRandomMinion();

    EXPECT_EQ(Names(Game().deckList), c.deckAfter);
    EXPECT_TRUE(std::any_of(Game().unlockedCardList.begin(), Game().unlockedCardList.end(),
                            [&](const auto& minion) { return minion->Name() == c.minion; }));
    EXPECT_EQ(Game().ShardDict.at(c.minion), c.shardsAfter);
    EXPECT_EQ(Game().MinionStarLevelDict.count(c.minion), 1u) << "the star entry is made";
    EXPECT_EQ(Text(Part("Result/Name")),
              Engine::Localization::GetTranslation(std::string("UnitName") + c.minion));
    EXPECT_EQ(Text(Part("Result/Outcome")), Engine::Localization::GetTranslation(c.outcome));
    const bool inDeck = std::find(c.deckAfter.begin(), c.deckAfter.end(), c.minion) != c.deckAfter.end();
    EXPECT_NE(ProjectTarn::FindByPath(std::string(inDeck ? DECK : LIST) + "/" + c.minion), nullptr)
        << "the collection follows";
    Engine::SaveStore saved(SavePath());
    EXPECT_EQ(saved.GetIntMap("ShardDict").at(c.minion), c.shardsAfter);
    EXPECT_EQ(saved.GetStringList("deckListStr"), c.deckAfter);
}

INSTANTIATE_TEST_SUITE_P(Draws, GachaDrawTest,
                         ::testing::Values(DrawCase{"AnOwnedMinion",
                                                    "Zombie",
                                                    {"Bone", "BoneArcher"},
                                                    {"Bone", "BoneArcher", "Zombie"},
                                                    4,
                                                    {"Bone", "BoneArcher"},
                                                    5,
                                                    "UIGachaResultShard"},
                                           DrawCase{"ANewMinionBesideThree",
                                                    "Lich",
                                                    {"Bone", "BoneArcher", "Zombie"},
                                                    {"Bone", "BoneArcher", "Zombie"},
                                                    0,
                                                    {"Bone", "BoneArcher", "Zombie", "Lich"},
                                                    0,
                                                    "UIGachaResultNewInDeck"},
                                           DrawCase{"ANewMinionBesideFour",
                                                    "Lich",
                                                    {"Bone", "BoneArcher", "Zombie", "Imp"},
                                                    {"Bone", "BoneArcher", "Zombie", "Imp"},
                                                    0,
                                                    {"Bone", "BoneArcher", "Zombie", "Imp"},
                                                    0,
                                                    "UIGachaResultNew"}),
                         [](const ::testing::TestParamInfo<DrawCase>& info)
                         { return std::string(info.param.name); });

TEST_F(GachaPanelTest, EveryMinionOwnedOrNotIsDrawnWithTheSameChance)
{
    constexpr int DRAWS = 540;
    std::map<std::string, int> drawn;
    for (int i = 0; i < DRAWS; ++i)
    {
        Summoning().GetRandomMinion();
        ++drawn[Text(Part("Result/Name"))];
    }
    const auto minions = static_cast<int>(Game().allCardList.size());
    ASSERT_EQ(static_cast<int>(drawn.size()), minions) << "every minion comes up";
    const int expected = DRAWS / minions;
    for (const auto& [name, count] : drawn)
    {
        // About four standard deviations either side.
        EXPECT_NEAR(count, expected, expected / 2) << name;
    }
}

TEST_F(GachaPanelTest, TheSummonVideosEndForTheDayAndComeBackTheNextDay)
{
    ASSERT_EQ(Summoning().adGachaMaxCount, 2);
    SetDay(4, 10);
    Summoning().RefreshBtn();
    EXPECT_TRUE(Shown(Part("VideoSummon")));
    EXPECT_EQ(Text(Part("VideoSummon/Count")), "2/2");
    const int32_t goldBefore = Game().currencyGold;

    Summoning().AdsFinish(Core::AdScene::Gacha);
    EXPECT_TRUE(Revealing()) << "a video summons";
    EXPECT_EQ(Text(Part("VideoSummon/Count")), "1/2");
    Summoning().AdsFinish(Core::AdScene::Upgrade);
    EXPECT_EQ(Summoning().adGachaUsedCount, 1) << "another screen's video is not counted";
    Summoning().AdsFinish(Core::AdScene::Gacha);
    EXPECT_EQ(Summoning().adGachaUsedCount, 2);
    EXPECT_FALSE(Shown(Part("VideoSummon"))) << "no videos left today";
    EXPECT_EQ(Game().currencyGold, goldBefore) << "a video summon costs no gold";
    {
        Engine::SaveStore saved(SavePath());
        EXPECT_EQ(saved.GetInt("adGachaUsedCount"), 2) << "saved with the summon";
        EXPECT_EQ(saved.GetInt("lastAdGachaDate"), 100);
    }

    SetDay(4, 11);
    Summoning().Show();
    EXPECT_TRUE(Shown(Part("VideoSummon")));
    EXPECT_EQ(Text(Part("VideoSummon/Count")), "2/2");
    Summoning().AdsFinish(Core::AdScene::Gacha);
    EXPECT_EQ(Summoning().adGachaUsedCount, 1) << "a new day's first video";
    EXPECT_EQ(Summoning().lastAdGachaDate, 101);
}

TEST_F(GachaPanelTest, TheRevealCanBeSkippedAndThenClosed)
{
    EXPECT_FALSE(Shown(Part("Result")));
    Summoning().GetRandomMinion();
    platform->RunFrames(1);
    EXPECT_TRUE(Shown(Part("Result/Skip")));
    EXPECT_FALSE(Shown(Part("Result/Close")));
    EXPECT_LT(At(Part("Result/Portrait")).GetTransform().LocalScale(), 0.5f)
        << "the picture is still to come";

    Tap(At(Part("Result/Skip")));
    EXPECT_FALSE(Shown(Part("Result/Skip")));
    EXPECT_TRUE(Shown(Part("Result/Close")));
    EXPECT_FLOAT_EQ(At(Part("Result/Portrait")).GetTransform().LocalScale(), 2.5f)
        << "at the end of the reveal";
    EXPECT_FLOAT_EQ(At(Part("Result/Name")).GetComponent<Engine::Label>()->Alpha(), 1.0f);

    Tap(At(Part("Result/Close")));
    EXPECT_FALSE(Shown(Part("Result")));
    EXPECT_TRUE(Shown(Part("GoldSummon"))) << "the screen is back";

    Summoning().GetRandomMinion();
    platform->RunFor(2.0);
    EXPECT_TRUE(Shown(Part("Result/Close"))) << "a reveal left alone ends by itself";
}

} // namespace
} // namespace GameTests
