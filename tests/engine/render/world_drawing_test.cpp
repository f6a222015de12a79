#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "tests/engine/ui/presentation_fixture.h"

namespace Engine::Testing
{
namespace
{

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

class WorldDrawingTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        SceneObject& cameraObject = SceneObject::Create("Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetBackgroundColor(Color::Black());
        // 480 pixels tall for 8 units: 60 pixels per unit.
        camera.SetOrthographicSize(4.0f);
    }

    /// A square of plain colour, `size` world units wide, centred at `position`.
    SpriteRenderer& Square(const char* name, Vector2 position, float size, const Color& color)
    {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Builtin(BuiltinSprites::WHITE));
        renderer.SetColor(color);
        object.GetTransform().SetLocalScale(size / renderer.GetSprite()->WorldSize().x);
        return renderer;
    }
};

struct OrderCase
{
    int32_t redLayer;
    int32_t redOrder;
    int32_t blueLayer;
    int32_t blueOrder;
    bool redOnTop;
};

class SortingOrderTest : public WorldDrawingTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(SortingOrderTest, HigherOrderDrawsInFrontWithinALayerAndLaterLayersAlwaysInFront)
{
    const OrderCase& c = GetParam();
    // The red square is enabled first, so enabling order never decides for it.
    SpriteRenderer& red = Square("Red", {0, 0}, 2.0f, Color::Red());
    SpriteRenderer& blue = Square("Blue", {0.5f, 0}, 2.0f, Color(0, 0, 1, 1));
    red.SetSortingLayer(c.redLayer);
    red.SetSortingOrder(c.redOrder);
    blue.SetSortingLayer(c.blueLayer);
    blue.SetSortingOrder(c.blueOrder);

    const Bitmap frame = Draw();

    // Both cover the centre of the output; only the one in front shows there.
    const Color32 center = frame.At(WIDTH / 2 + 10, HEIGHT / 2);
    EXPECT_TRUE(Near(center, c.redOnTop ? RED : BLUE));
    // Where only red lies, red shows either way.
    EXPECT_TRUE(Near(frame.At(WIDTH / 2 - 45, HEIGHT / 2), RED));
}

INSTANTIATE_TEST_SUITE_P(Orders, SortingOrderTest,
                         ::testing::Values(OrderCase{0, 10, 0, 5, true}, OrderCase{0, 5, 0, 10, false},
                                           OrderCase{0, -3, 0, -7, true}, OrderCase{-1, 1000, 0, 0, false},
                                           OrderCase{1, -1000, 0, 1000, true},
                                           OrderCase{7, 0, 3, 100, true}));

TEST_F(WorldDrawingTest, DisabledRenderersAndInactiveObjectsDrawNothing)
{
    SpriteRenderer& hidden = Square("Hidden", {0, 0}, 2.0f, Color::Red());
    SpriteRenderer& gone = Square("Gone", {1, 0}, 1.0f, Color::Red());
    hidden.SetEnabled(false);
    gone.GetSceneObject().SetActive(false);

    const Bitmap frame = Draw();

    EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT / 2), Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(WIDTH / 2 + 60, HEIGHT / 2), Color32{0, 0, 0, 255}));
}

TEST_F(WorldDrawingTest, AFlippedSpriteMirrorsAboutItsPivot)
{
    // A pill is lighter at the top (its shine); flipping it vertically moves the shine down.
    SceneObject& object = SceneObject::Create("Pill");
    SpriteRenderer& pill = object.AddComponent<SpriteRenderer>();
    pill.SetSprite(Builtin(BuiltinSprites::PILL));
    object.GetTransform().SetLocalScale(4.0f);
    const Bitmap upright = Draw();
    pill.SetFlipY(true);
    const Bitmap flipped = Draw();

    const int x = WIDTH / 2;
    const int top = HEIGHT / 2 - 30;
    const int bottom = HEIGHT / 2 + 30;
    EXPECT_GT(upright.At(x, top).r, upright.At(x, bottom).r);
    EXPECT_LT(flipped.At(x, top).r, flipped.At(x, bottom).r);
    EXPECT_TRUE(Near(upright.At(x, top), flipped.At(x, bottom), 12));
}

TEST_F(WorldDrawingTest, WorldTextIsCentredOnItsObjectInItsColour)
{
    SceneObject& object = SceneObject::Create("Damage");
    object.GetTransform().SetPosition({1.0f, 1.0f});
    WorldText& text = object.AddComponent<WorldText>();
    text.SetText("88");
    text.SetColor(Color::Red());
    text.Style().fontSize = 1.0f;

    const Bitmap frame = Draw();

    // The number's red pixels gather around the point one unit right and up of the centre.
    int minX = WIDTH, maxX = 0, minY = HEIGHT, maxY = 0, count = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            const Color32 p = frame.At(x, y);
            if (p.r > 128 && p.g < 64)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                ++count;
            }
        }
    }
    ASSERT_GT(count, 50);
    EXPECT_NEAR((minX + maxX) / 2.0, WIDTH / 2.0 + 60.0, 6.0);
    EXPECT_NEAR((minY + maxY) / 2.0, HEIGHT / 2.0 - 60.0, 8.0);
    EXPECT_LE(maxY - minY, 60);
}

TEST_F(WorldDrawingTest, CameraConvertsBetweenScreenAndWorld)
{
    Camera& camera = *Camera::Main();
    camera.GetTransform().SetPosition({2.0f, -1.0f});

    const Vector2 world = camera.ScreenToWorldPoint({WIDTH / 2.0f + 60.0f, HEIGHT / 2.0f + 120.0f});
    EXPECT_FLOAT_EQ(world.x, 3.0f);
    EXPECT_FLOAT_EQ(world.y, 1.0f);
    const Vector2 back = camera.WorldToScreenPoint(world);
    EXPECT_FLOAT_EQ(back.x, WIDTH / 2.0f + 60.0f);
    EXPECT_FLOAT_EQ(back.y, HEIGHT / 2.0f + 120.0f);
    const Vector2 viewport = camera.ScreenToViewportPoint({WIDTH * 0.1f, HEIGHT * 0.5f});
    EXPECT_FLOAT_EQ(viewport.x, 0.1f);
    EXPECT_FLOAT_EQ(viewport.y, 0.5f);
}

TEST_F(WorldDrawingTest, OrthographicSizeFromATargetWidthFollowsTheScreenShape)
{
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(Camera::OrthographicSizeForHalfWidth(8.0f), 4.5f);
    Screen::SetSize(540, 1170);
    EXPECT_FLOAT_EQ(Camera::OrthographicSizeForHalfWidth(4.0f), 4.0f / (540.0f / 1170.0f));
}

} // namespace
} // namespace Engine::Testing
