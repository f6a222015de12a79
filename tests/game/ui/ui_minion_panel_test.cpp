#include "engine/core/color.h"
#include "engine/localization/localization.h"
#include "engine/prefs/save_store.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/common/palette.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/card_upgrade_popup_wnd.h"
#include "tests/game/ui/collection_fixture.h"

namespace GameTests
{
namespace
{

class MinionPanelTest : public CollectionFixture
{
protected:
    void SetUp() override
    {
        StartScreens();
        ShowCollection();
    }

    static std::string InDeck(const std::string& name) { return std::string(DECK) + "/" + name; }
    static std::string Listed(const std::string& name) { return std::string(LIST) + "/" + name; }
    static std::vector<std::string> DeckNames() { return Names(Game().deckList); }
};

TEST_F(MinionPanelTest, TheDeckComesFirstThenTheOtherOwnedMinionsThenTheLockedOnesInCatalogueOrder)
{
    SetMinions({"BoneArcher", "Bone"}, {"Bone", "BoneArcher", "Zombie"});

    EXPECT_EQ(ChildNames(DECK), (std::vector<std::string>{"BoneArcher", "Bone"})) << "in deck order";
    std::vector<std::string> expected{"Zombie"};
    for (const std::string& name : Names(Game().allCardList))
    {
        if (name != "Bone" && name != "BoneArcher" && name != "Zombie")
        {
            expected.push_back(name);
        }
    }
    ASSERT_EQ(expected.size(), Game().allCardList.size() - 2);
    EXPECT_EQ(ChildNames(LIST), expected);
    ASSERT_EQ(Collection().cardEntryList.size(), Game().allCardList.size());
    EXPECT_EQ(Collection().cardEntryList[2]->GetSceneObject().Name(), "Zombie");

    const std::string zombie = Listed("Zombie");
    EXPECT_EQ(Text(zombie + "/Name"), Engine::Localization::GetTranslation("UnitNameZombie"));
    EXPECT_EQ(Text(zombie + "/Cost/Value"), "2");
    EXPECT_TRUE(Shown(zombie + "/Battle"));
    EXPECT_FALSE(Shown(zombie + "/Battle/InDeck"));
    EXPECT_TRUE(Shown(InDeck("Bone") + "/Battle/InDeck")) << "a deck minion is marked";

    const std::string locked = Listed(expected.back());
    EXPECT_TRUE(Entry(locked).IsLocked());
    EXPECT_EQ(Text(locked + "/Name"), "???");
    EXPECT_EQ(Text(locked + "/Cost/Value"), "?");
    EXPECT_TRUE(Shown(locked + "/Lock"));
    EXPECT_TRUE(Shown(locked + "/UnlockHint"));
    EXPECT_FALSE(Shown(locked + "/Battle"));
    EXPECT_FALSE(Shown(locked + "/Progress"));
    EXPECT_EQ(At(locked + "/Portrait/Icon").GetComponent<Engine::Image>()->GetColor(),
              Core::Palette::Current().dormant);
    EXPECT_FALSE(Usable(locked));

    Tap(At(locked));
    EXPECT_FALSE(PopupOpen()) << "a locked minion opens no popup";
    Tap(At(zombie));
    EXPECT_TRUE(PopupOpen());
}

TEST_F(MinionPanelTest, AFullDeckTakesNoMoreMinionsUntilOneLeavesAndANewOneJoinsAtTheEnd)
{
    SetMinions({"Bone", "BoneArcher", "Zombie", "Lich"},
               {"Bone", "BoneArcher", "Zombie", "Lich", "Imp", "Demon"});
    for (const char* name : {"Imp", "Demon"})
    {
        EXPECT_FALSE(Usable(Listed(name) + "/Battle")) << name << " cannot join a deck of four";
    }
    for (const std::string& name : DeckNames())
    {
        EXPECT_TRUE(Usable(InDeck(name) + "/Battle")) << name << " can leave";
    }
    Tap(At(Listed("Imp") + "/Battle"));
    EXPECT_EQ(DeckNames().size(), 4u);

    Tap(At(InDeck("BoneArcher") + "/Battle"));
    EXPECT_EQ(DeckNames(), (std::vector<std::string>{"Bone", "Zombie", "Lich"}));
    EXPECT_EQ(ChildNames(DECK), DeckNames()) << "the row is rebuilt at once";
    EXPECT_EQ(ChildNames(LIST).front(), "BoneArcher") << "back among the owned, in owned order";
    EXPECT_TRUE(Usable(Listed("Imp") + "/Battle"));

    Tap(At(Listed("Imp") + "/Battle"));
    EXPECT_EQ(DeckNames(), (std::vector<std::string>{"Bone", "Zombie", "Lich", "Imp"}));
    EXPECT_FALSE(Usable(Listed("Demon") + "/Battle"));
}

TEST_F(MinionPanelTest, TheLastMinionCanLeaveTheDeck)
{
    SetMinions({"Bone"}, {"Bone", "BoneArcher"});

    Tap(At(InDeck("Bone") + "/Battle"));

    EXPECT_TRUE(Game().deckList.empty());
    EXPECT_TRUE(ChildNames(DECK).empty());
    EXPECT_EQ(ChildNames(LIST).front(), "Bone");
}

TEST_F(MinionPanelTest, StarsRiseWithTheShardListUntilTheHighest)
{
    Game().minionUpgradeShardList = {10, 20, 40};
    Game().ShardDict = {{"Bone", 12}};
    SetMinions({"Bone"}, {"Bone"});
    const std::string entry = InDeck("Bone");
    EXPECT_EQ(Text(entry + "/Progress/Text"), "12/10");
    EXPECT_FLOAT_EQ(At(entry + "/Progress").GetComponent<Engine::Slider>()->Value(), 1.0f);

    Tap(At(entry));
    ASSERT_TRUE(PopupOpen());
    const std::string upgrade = std::string(POPUP) + "/Upgrade";
    EXPECT_EQ(Text(std::string(POPUP) + "/Progress/Text"), "12/10");
    EXPECT_TRUE(Usable(upgrade));
    EXPECT_FALSE(Shown(std::string(POPUP) + "/MaxHint"));
    // Hit points 60 and attack 10 grow by 1.2 and 1.15 per star.
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Hp/Now"), "60");
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Hp/Next"), "72");

    Tap(At(upgrade));
    EXPECT_EQ(Game().MinionStarLevelDict.at("Bone"), 1);
    EXPECT_EQ(Game().ShardDict.at("Bone"), 2);
    EXPECT_EQ(Text(std::string(POPUP) + "/Progress/Text"), "2/20");
    EXPECT_FALSE(Usable(upgrade));
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Hp/Now"), "72");
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Hp/Next"), "86") << "truncate(1.44 × 60)";
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Attack/Next"), "13") << "truncate(1.3225 × 10)";
    EXPECT_EQ(Text(entry + "/Progress/Text"), "2/20") << "the collection is redrawn";
    EXPECT_TRUE(Shown(entry + "/Stars/Star1"));
    EXPECT_FALSE(Shown(entry + "/Stars/Star2"));
    {
        Engine::SaveStore saved(SavePath());
        EXPECT_EQ(saved.GetIntMap("MinionStarLevelDict").at("Bone"), 1) << "the star is saved";
        EXPECT_EQ(saved.GetIntMap("ShardDict").at("Bone"), 2);
    }
    Tap(At(upgrade));
    EXPECT_EQ(Game().MinionStarLevelDict.at("Bone"), 1) << "2 shards do not pay for 20";

    Game().MinionStarLevelDict["Bone"] = 3;
    Collection().OpenCardUpgradePopupWnd(Entry(entry).minionConfig.Get());
    EXPECT_EQ(Text(std::string(POPUP) + "/Progress/Text"), "2") << "the shards alone at the highest star";
    EXPECT_FLOAT_EQ(At(std::string(POPUP) + "/Progress").GetComponent<Engine::Slider>()->Value(), 1.0f);
    EXPECT_FALSE(Shown(upgrade));
    EXPECT_TRUE(Shown(std::string(POPUP) + "/MaxHint"));
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Hp/Next"), "???");
    EXPECT_EQ(Text(std::string(POPUP) + "/Stats/Attack/Next"), "???");

    CardUpgradePopupWnd& popup = *At(POPUP).GetComponent<CardUpgradePopupWnd>();
    popup.MinionStarLevelUp();
    EXPECT_EQ(Game().MinionStarLevelDict.at("Bone"), 3) << "no star past the list, however it is asked";
}

TEST_F(MinionPanelTest, ThePopupDescribesTheMinionInTheCurrentLanguage)
{
    struct Case
    {
        const char* minion;
        const char* language;
        const char* speed;
        const char* interval;
        const char* range;
        const char* targets;
    };
    for (const Case& c : {Case{"Bone", "en", "1.4", "1s", "Melee", "Single target"},
                          Case{"Lich", "en", "1", "2.2s", "Ranged", "Area attack"},
                          Case{"Lich", "zh-Hans", "1", "2.2秒", "远程", "范围攻击"}})
    {
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(c.language));
        Collection().OpenCardUpgradePopupWnd(Minion(c.minion).GetComponent<Gameplay::GameplayMinion>());
        const std::string stats = std::string(POPUP) + "/Stats/";
        EXPECT_EQ(Text(stats + "Speed/Value"), c.speed) << c.minion << " " << c.language;
        EXPECT_EQ(Text(stats + "Interval/Value"), c.interval) << c.minion << " " << c.language;
        EXPECT_EQ(Text(stats + "Range/Value"), c.range) << c.minion << " " << c.language;
        EXPECT_EQ(Text(stats + "Targets/Value"), c.targets) << c.minion << " " << c.language;
        EXPECT_EQ(Text(std::string(POPUP) + "/Name"),
                  Engine::Localization::GetTranslation(std::string("UnitName") + c.minion));
        EXPECT_EQ(Text(std::string(POPUP) + "/Desc"),
                  Engine::Localization::GetTranslation(std::string("UnitDesc") + c.minion));
        EXPECT_FALSE(Text(std::string(POPUP) + "/Desc").empty());
    }
}

TEST_F(MinionPanelTest, APictureWiderThanTheCapIsShownSquareAtTheCap)
{
    struct Case
    {
        const Engine::Sprite* picture;
        Engine::Vector2 shown;
    };
    Engine::SpriteRenderer& body = *Minion("Bone").GetComponent<Gameplay::GameplayMinion>()->sprite;
    const Engine::Sprite* original = body.GetSprite();
    const Engine::Sprite wide("test/wide", 80, 40, {});
    const Engine::Sprite narrow("test/narrow", 60, 40, {});
    for (const Case& c : {Case{&wide, {66, 66}}, Case{&narrow, {60, 40}}})
    {
        body.SetSprite(c.picture);
        SetMinions({"Bone"}, {"Bone"});
        const Engine::Vector2 size =
            At(InDeck("Bone") + "/Portrait/Icon").GetComponent<Engine::RectTransform>()->Size();
        EXPECT_EQ(size.x, c.shown.x) << c.picture->Width() << " wide";
        EXPECT_EQ(size.y, c.shown.y) << c.picture->Width() << " wide";
    }
    body.SetSprite(original);
    SetMinions({"Bone"}, {"Bone"});
}

} // namespace
} // namespace GameTests
