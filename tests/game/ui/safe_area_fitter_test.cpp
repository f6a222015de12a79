#include "engine/ui/rect_transform.h"
#include "game/ui/safe_area_fitter.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace
{

constexpr float ANCHOR_TOLERANCE = 1e-6f;

class SafeAreaFitterTest : public ScreensFixture
{
};

TEST_F(SafeAreaFitterTest, ThePhoneExampleCoversExactlyItsSafeRectangle)
{
    Engine::Screen::SetSize(1080, 2340);
    Engine::Screen::SetSafeArea({0.0f, 102.0f, 1080.0f, 2148.0f});
    platform = std::make_unique<Engine::HeadlessPlatform>();
    Engine::SceneObject& node = Engine::SceneObject::Create("Safe");
    auto& rect = node.AddComponent<Engine::RectTransform>();
    rect.SetAnchoredPosition({5.0f, 7.0f});
    rect.SetSizeDelta({40.0f, 30.0f});

    node.AddComponent<SafeAreaFitter>();

    EXPECT_NEAR(rect.AnchorMin().x, 0.0f, ANCHOR_TOLERANCE);
    EXPECT_NEAR(rect.AnchorMin().y, 0.043589745f, ANCHOR_TOLERANCE);
    EXPECT_NEAR(rect.AnchorMax().x, 1.0f, ANCHOR_TOLERANCE);
    EXPECT_NEAR(rect.AnchorMax().y, 0.96153843f, ANCHOR_TOLERANCE);
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2{});
    EXPECT_EQ(rect.SizeDelta(), Engine::Vector2{});
}

TEST_F(SafeAreaFitterTest, TheScreensStayInsideTheSafeAreaWhileCoversFillTheScreen)
{
    // A phone with a notch above and a bar below: 102 and 90 pixels are not safe.
    StartScreens(1080, 2340, Engine::ScreenRect{0.0f, 90.0f, 1080.0f, 2148.0f});

    Engine::Vector2 corners[4];
    At("UI/SafeArea/TopBar").GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 90.0f + 2148.0f, 0.5f) << "the top bar ends at the notch";
    At("UI/SafeArea/BottomBar").GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 90.0f, 0.5f) << "the navigation bar starts above the bar below";
    At("UI/Popups/Stack/Cover").GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(corners[1].y, 2340.0f, 0.5f) << "the popups' cover darkens the whole screen";
}

} // namespace
} // namespace GameTests
