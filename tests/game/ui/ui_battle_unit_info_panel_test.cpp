#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/screen_text.h"
#include "tests/game/ui/battle_screens_fixture.h"

namespace GameTests
{
namespace
{

class UIBattleUnitInfoPanelTest : public BattleScreensFixture
{
protected:
    static constexpr const char* PANEL = "UI/SafeArea/Battle/UnitInfo/Root";

    void SetUp() override
    {
        StartBattleScreens();
        StartBattleAndFinishBanner();
    }

    static bool Open() { return At(PANEL).ActiveSelf(); }
    static std::string Name() { return TextAt(std::string(PANEL) + "/Panel/Name"); }

    /// The screen point of a world point, in the camera as it stands.
    static Engine::Vector2 OnScreen(Engine::Vector2 world)
    {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    }

    /// A player's minion from the pool, standing at `position`.
    static Gameplay::GameplayMinion& PlaceMinion(const std::string& name, Engine::Vector2 position)
    {
        const auto* prefab = Engine::Resources::Load<Engine::SceneObject>(
            std::string(Core::GameManager::MINION_CONFIG_FOLDER) + "/" + name);
        return *Gameplay::SpawnFromPool(prefab, position)->GetComponent<Gameplay::GameplayMinion>();
    }

    /// The centre of the body of a unit, on screen.
    static Engine::Vector2 BodyOnScreen(const Gameplay::GameplayUnit& unit)
    {
        Engine::Vector2 lowerLeft;
        Engine::Vector2 size;
        unit.sprite->WorldBounds(lowerLeft, size);
        return OnScreen(lowerLeft + size * 0.5f);
    }
};

TEST_F(UIBattleUnitInfoPanelTest, APressOnAUnitPausesTheGameAndDescribesIt)
{
    Gameplay::GameplayMinion& bone = PlaceMinion("Bone", {-4.0f, 0.0f});
    platform->RunFrames(1);

    TapAt(BodyOnScreen(bone));

    ASSERT_TRUE(Open());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Name(), "Skeleton");
    EXPECT_EQ(TextAt(std::string(PANEL) + "/Panel/Desc"), UI::Translate("UnitDescBone"));
    const auto& icon = *At(std::string(PANEL) + "/Panel/Portrait/Icon").GetComponent<Engine::Image>();
    EXPECT_EQ(icon.GetSprite(), bone.sprite->GetSprite());

    Tap(At(std::string(PANEL) + "/Panel/Close"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIBattleUnitInfoPanelTest, AMapsNumberedTowerGoesByItsTemplatesName)
{
    auto& levels = *Core::LevelManager::Instance();
    const auto& tower =
        *levels.levelNode->GetChild(0).FindChild("WatchTower1")->GetComponent<Gameplay::GameplayUnit>();
    Engine::Camera::Main()->GetTransform().SetPosition(tower.GetTransform().Position());
    platform->RunFrames(1);

    TapAt(BodyOnScreen(tower));

    ASSERT_TRUE(Open());
    EXPECT_EQ(Name(), "Watchtower");
    EXPECT_EQ(UI::UIBattleUnitInfoPanel::UnitTermName(tower), "WatchTower");
}

TEST_F(UIBattleUnitInfoPanelTest, PressesOnTheScreensOnBareGrassOrWhileItIsOpenChangeNothing)
{
    // A unit under the budget bar: the press belongs to the bar.
    const Engine::Vector2 underTheBar =
        At(std::string(HUD) + "/Bottom/Budget/Bar").GetComponent<Engine::RectTransform>()->ScreenCenter();
    PlaceMinion("Zombie", Engine::Camera::Main()->ScreenToWorldPoint(underTheBar));
    platform->RunFrames(1);
    TapAt(underTheBar);
    EXPECT_FALSE(Open());

    TapAt(OnScreen({-1.0f, 2.0f}));
    EXPECT_FALSE(Open()) << "nothing stands there";

    Gameplay::GameplayMinion& bone = PlaceMinion("Bone", {-4.0f, 0.0f});
    Gameplay::GameplayMinion& archer = PlaceMinion("BoneArcher", {-2.0f, 0.0f});
    platform->RunFrames(1);
    TapAt(BodyOnScreen(bone));
    ASSERT_TRUE(Open());
    UI::UIBattleUnitInfoPanel::Instance()->ShowPanel(archer);
    EXPECT_EQ(Name(), "Skeleton") << "a second unit does not replace the first";
}

} // namespace
} // namespace GameTests
