#include "engine/localization/localization.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/label_fit.h"
#include "tests/game/ui/collection_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace GameTests
{
namespace
{

struct LayoutCase
{
    const char* name;
    int width;
    int height;
    std::optional<Engine::ScreenRect> safeArea;
    const char* language;
};

/// The collection, the upgrade popup and a summon's reveal on a phone-sized picture, in each language:
/// every entry, popup and reveal text on the screen and inside its box. With TARN_SCREENSHOT_DIR set,
/// each state is also written there as a picture.
class CollectionLayoutTest : public CollectionFixture, public ::testing::WithParamInterface<LayoutCase>
{
protected:
    void SetUp() override
    {
        StartScreens(GetParam().width, GetParam().height, GetParam().safeArea);
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(GetParam().language));
        // Three in the deck (one slot left), two more owned, the rest locked; some stars and shards.
        SetMinions({"Bone", "BoneArcher", "Zombie"}, {"Bone", "BoneArcher", "Zombie", "Lich", "Imp"});
        Game().MinionStarLevelDict = {{"Bone", 2}, {"Zombie", 1}};
        Game().ShardDict = {{"Bone", 3}, {"Zombie", 7}, {"Lich", 1}};
        Collection().RefreshAllCardEntry();
    }

    /// Whether the object's rectangle lies on the screen.
    static bool OnScreen(const Engine::SceneObject& object)
    {
        Engine::Vector2 corners[4];
        object.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        constexpr float SLACK = 0.5f;
        for (const Engine::Vector2& corner : corners)
        {
            if (corner.x < -SLACK || corner.y < -SLACK || corner.x > Engine::Screen::Width() + SLACK ||
                corner.y > Engine::Screen::Height() + SLACK)
            {
                return false;
            }
        }
        return true;
    }
    void ExpectOnScreen(const std::string& path)
    {
        EXPECT_TRUE(OnScreen(At(path))) << path << " leaves the screen";
    }
    static void ExpectLabelsFit(const std::string& path)
    {
        Engine::RunUiLayout();
        for (const Engine::Label* label : UI::FindOverflowingLabels(At(path)))
        {
            ADD_FAILURE() << ProjectTarn::PathOf(label->GetSceneObject()) << " \"" << label->Text()
                          << "\" overflows its box";
        }
    }

    void Shot(const std::string& state)
    {
        const char* folder = std::getenv("TARN_SCREENSHOT_DIR");
        if (folder == nullptr)
        {
            return;
        }
        const std::string file = std::string(folder) + "/" + GetParam().name + "-" + state + ".png";
        EXPECT_EQ(Engine::SavePng(Draw(), file), "") << file;
    }
};

TEST_P(CollectionLayoutTest, TheCollectionThePopupAndTheRevealFitTheScreen)
{
    ShowCollection();
    for (const std::string& entry : ChildNames(DECK))
    {
        ExpectOnScreen(std::string(DECK) + "/" + entry);
    }
    for (const char* entry : {"Lich", "Imp"})
    {
        ExpectOnScreen(std::string(LIST) + "/" + entry);
    }
    ExpectLabelsFit(COLLECTION);
    Shot("collection");

    Tap(At(std::string(DECK) + "/Zombie"));
    ASSERT_TRUE(PopupOpen());
    ExpectOnScreen(POPUP);
    ExpectLabelsFit(POPUP);
    Shot("upgrade");
    Tap(At(std::string(POPUP) + "/Close"));
    ASSERT_FALSE(PopupOpen());

    Collection().Hide();
    Game().currencyGold = Game().gachaCost;
    ShowSummoning();
    ExpectOnScreen(std::string(SUMMONING) + "/GoldSummon");
    ExpectOnScreen(std::string(SUMMONING) + "/VideoSummon");
    ExpectLabelsFit(SUMMONING);
    Shot("summoning");

    Tap(At(std::string(SUMMONING) + "/GoldSummon"));
    platform->RunFor(1.0);
    Shot("reveal-midway");
    Tap(At(std::string(SUMMONING) + "/Result/Skip"));
    for (const char* part : {"Name", "Outcome", "Portrait/Icon", "Close/Text"})
    {
        ExpectOnScreen(std::string(SUMMONING) + "/Result/" + part);
    }
    ExpectLabelsFit(SUMMONING);
    Shot("reveal");
}

TEST_P(CollectionLayoutTest, EveryMinionsNameAndDescriptionFitTheirBoxes)
{
    Game().unlockedCardList = Game().allCardList;
    Collection().MakeCardList();
    ShowCollection();
    ExpectLabelsFit(COLLECTION);
    for (const auto& minion : Game().allCardList)
    {
        Collection().OpenCardUpgradePopupWnd(minion->GetComponent<Gameplay::GameplayMinion>());
        ExpectLabelsFit(POPUP);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CollectionLayoutTest,
                         ::testing::Values(LayoutCase{"540x1170-en", 540, 1170, std::nullopt, "en"},
                                           LayoutCase{"540x1170-zh", 540, 1170, std::nullopt, "zh-Hans"},
                                           LayoutCase{"1080x2340-en", 1080, 2340,
                                                      Engine::ScreenRect{0, 102, 1080, 2148}, "en"},
                                           LayoutCase{"1080x2340-zh", 1080, 2340,
                                                      Engine::ScreenRect{0, 102, 1080, 2148}, "zh-Hans"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info)
                         {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace GameTests
