#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/common/battlefield_sorting.h"
#include "tests/engine/ui/presentation_fixture.h"

#include <gtest/gtest.h>

namespace GameTests
{
namespace
{

TEST(BattlefieldSortingTest, SortingOrderPutsLowerObjectsInFront)
{
    EXPECT_EQ(Core::SortingOrder(0.0f), 6000);
    EXPECT_EQ(Core::SortingOrder(1.2345f), 4765);
    EXPECT_EQ(Core::SortingOrder(-2.5f), 8500);
    EXPECT_GT(Core::SortingOrder(-1.0f), Core::SortingOrder(1.0f));
}

class BattlefieldDrawingTest : public Engine::Testing::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Camera");
        Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.SetBackgroundColor(Engine::Color::Black());
        camera.SetOrthographicSize(4.0f);
    }

    Engine::SpriteRenderer& Square(const char* name, Engine::Vector2 position, const Engine::Color& color)
    {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        Engine::SpriteRenderer& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSprite(Builtin(Engine::BuiltinSprites::WHITE));
        renderer.SetColor(color);
        object.GetTransform().SetLocalScale(2.0f / renderer.GetSprite()->WorldSize().x);
        return renderer;
    }
};

TEST_F(BattlefieldDrawingTest, TheBattlefieldOrderPutsLowerUnitsInFront)
{
    Engine::SpriteRenderer& back = Square("Back", {0, 0.4f}, Engine::Color::Red());
    Engine::SpriteRenderer& front = Square("Front", {0, 0}, Engine::Color(0, 0, 1, 1));
    back.SetSortingOrder(Core::SortingOrder(0.4f));
    front.SetSortingOrder(Core::SortingOrder(0.0f));

    const Engine::Bitmap frame = Draw();

    EXPECT_TRUE(Engine::Testing::Near(frame.At(WIDTH / 2, HEIGHT / 2), Engine::Color32{0, 0, 255, 255}));
}

TEST_F(BattlefieldDrawingTest, ARendererPlacedNowhereStandsAmongTheUnitsAboveTheGroundBelowEffects)
{
    // The square meant to lie behind is each time enabled later and given the higher order, so only
    // the layers can put it behind.
    Engine::SpriteRenderer& effect = Square("Effect", {-0.5f, 0}, Engine::Color::Green());
    effect.SetSortingLayer(Core::SortingLayers::EFFECTS);
    effect.SetSortingOrder(-1000);
    Engine::SpriteRenderer& unit = Square("Unit", {0, 0}, Engine::Color(0, 0, 1, 1));
    Engine::SpriteRenderer& ground = Square("Ground", {0.5f, 0}, Engine::Color::Red());
    ground.SetSortingLayer(Core::SortingLayers::GROUND);
    ground.SetSortingOrder(1000);
    unit.SetSortingOrder(0);

    const Engine::Bitmap frame = Draw();

    // Only the unit and the ground lie 45 pixels right of the centre; only the unit and the effect
    // 45 pixels left of it.
    EXPECT_TRUE(Engine::Testing::Near(frame.At(WIDTH / 2 + 45, HEIGHT / 2), Engine::Color32{0, 0, 255, 255}));
    EXPECT_TRUE(Engine::Testing::Near(frame.At(WIDTH / 2 - 45, HEIGHT / 2), Engine::Color32{0, 255, 0, 255}));
}

} // namespace
} // namespace GameTests
