#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/battle_manager.h"
#include "game/core/camera_drag.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "tests/game/ui/screens_fixture.h"

#include <algorithm>
#include <limits>

namespace GameTests
{
namespace
{

/// An area of the battlefield in world units.
struct WorldBox
{
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();

    void Add(Engine::Vector2 lowerLeft, Engine::Vector2 size)
    {
        left = std::min(left, lowerLeft.x);
        right = std::max(right, lowerLeft.x + size.x);
        bottom = std::min(bottom, lowerLeft.y);
        top = std::max(top, lowerLeft.y + size.y);
    }
};

/// Everything a level's battle draws when it opens: the map's buildings, guards, humans and their
/// bars and shadows, the spawn zone where summons land and the base where loot goes.
WorldBox FieldOfTheBattle()
{
    WorldBox box;
    for (const Engine::SpriteRenderer* sprite : Engine::FindObjectsOfType<Engine::SpriteRenderer>())
    {
        if (sprite->GetSceneObject().Name() == "Ground" || !sprite->GetSceneObject().ActiveInHierarchy())
        {
            continue;
        }
        Engine::Vector2 lowerLeft;
        Engine::Vector2 size;
        sprite->WorldBounds(lowerLeft, size);
        box.Add(lowerLeft, size);
    }
    const Core::GameManager& game = *Core::GameManager::Instance();
    const Engine::Bounds2D zone = game.spawnZone->Bounds();
    box.Add(zone.min, zone.max - zone.min);
    box.Add(game.playerObject->GetTransform().Position(), {});
    return box;
}

struct FitCase
{
    const char* name;
    int width;
    int height;
    std::optional<Engine::ScreenRect> safeArea;
};

class BattleCameraFitTest : public ScreensFixture, public ::testing::WithParamInterface<FitCase>
{
protected:
    /// The world height of a screen row, in the camera as it stands.
    static float WorldY(float screenY)
    {
        return Engine::Camera::Main()->ScreenToWorldPoint({0.0f, screenY}).y;
    }

    /// The lower edge (`corner` 0) or upper edge (1) of a HUD node, in screen pixels.
    static float EdgeOf(const std::string& path, int corner)
    {
        Engine::Vector2 corners[4];
        At(path).GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        return corners[corner].y;
    }
};

TEST_P(BattleCameraFitTest, EveryLevelLiesBetweenTheHudBandsAndWithinTheDragsReach)
{
    const FitCase& screen = GetParam();
    StartScreens(screen.width, screen.height, screen.safeArea);
    Core::LevelManager& levels = *Core::LevelManager::Instance();
    Core::BattleManager& battle = *Core::BattleManager::Instance();
    const Engine::Camera& camera = *Engine::Camera::Main();
    const auto& drag = *Engine::FindObjectsOfType<Core::CameraDrag>().front();
    const float halfWidth = camera.OrthographicSize() * camera.Aspect();

    for (int32_t level = 0; level < levels.LevelCount(); ++level)
    {
        levels.currentLevel = level;
        levels.LoadLevel(level);
        battle.StartBattle(0);
        platform->RunFrames(1);
        const float bandTop = WorldY(EdgeOf("UI/SafeArea/Battle/BattlePanel/Root/Top", 0));
        const float bandBottom = WorldY(EdgeOf("UI/SafeArea/Battle/BattlePanel/Root/Bottom", 1));
        const WorldBox field = FieldOfTheBattle();
        const Engine::SceneObject& map = levels.levelNode->GetChild(0);
        const float leftBound = map.FindChild("LeftBound")->GetTransform().Position().x;
        const float rightBound = map.FindChild("RightBound")->GetTransform().Position().x;

        SCOPED_TRACE("level " + std::to_string(level + 1) + ": field x " + std::to_string(field.left) +
                     " to " + std::to_string(field.right) + ", y " + std::to_string(field.bottom) + " to " +
                     std::to_string(field.top) + "; band y " + std::to_string(bandBottom) + " to " +
                     std::to_string(bandTop));
        EXPECT_GE(field.bottom, bandBottom) << "the field's foot is hidden by the cards";
        EXPECT_LE(field.top, bandTop) << "the field's top is hidden by the round bar";
        EXPECT_LE(drag.minX - halfWidth, std::min(field.left, leftBound)) << "the drag cannot reach the left";
        EXPECT_GE(drag.maxX + halfWidth, std::max(field.right, rightBound))
            << "the drag cannot reach the right";
        battle.EndBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleCameraFitTest,
                         ::testing::Values(FitCase{"Desktop", 540, 1170, {}},
                                           FitCase{"Phone", 1080, 2340, {}},
                                           FitCase{"PhoneWithNotch", 1080, 2340,
                                                   Engine::ScreenRect{0.0f, 90.0f, 1080.0f, 2148.0f}},
                                           FitCase{"Reference", 1080, 1920, {}},
                                           FitCase{"LandscapeWindow", 1920, 1080, {}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(BattleCameraFitTest, UnitsAndProjectilesAreLargeEnoughToTellApartOnTheSmallScreen)
{
    StartScreens(540, 1170);
    const Engine::Camera& camera = *Engine::Camera::Main();
    const float pixelsPerUnit = 1170.0f / (2.0f * camera.OrthographicSize());

    // The smallest of the player's minions and the arrow, drawn on the field.
    for (const char* path : {"Prefabs/Minion/Config/Imp", "Prefabs/Bullet/Arrow"})
    {
        Engine::SceneObject& copy =
            Engine::SceneObject::Instantiate(*Engine::Resources::Load<Engine::SceneObject>(path));
        copy.SetActive(true);
        Engine::Vector2 lowerLeft;
        Engine::Vector2 size;
        copy.GetComponentInChildren<Engine::SpriteRenderer>()->WorldBounds(lowerLeft, size);

        EXPECT_GE(std::max(size.x, size.y) * pixelsPerUnit, 26.0f) << path;
    }
}

} // namespace
} // namespace GameTests
