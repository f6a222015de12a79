#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/ui_menu_panel.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace WheelTests
{

/// A list on a main screen, as the collection's is: a viewport with a list three times its height.
class MouseWheelTest : public ScreensFixture
{
protected:
    void SetUp() override
    {
        StartScreens();
        using Engine::RectDef;
        Engine::SceneObject& viewport = Engine::UiBuilder::CreateNode(
            "List", At("UI/SafeArea/Main/Stage/Root"), RectDef::At({0.5f, 0.5f}, {}, {800.0f, 600.0f}));
        Engine::UiBuilder::AddImage(viewport, "", Engine::Color(0, 0, 0, 0.3f));
        Engine::SceneObject& content =
            Engine::UiBuilder::CreateNode("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1800.0f}});
        _list = &viewport.AddComponent<Engine::ScrollRect>();
        _list->SetContent(content.GetComponent<Engine::RectTransform>());
        platform->RunFrames(1);
        _over = viewport.GetComponent<Engine::RectTransform>()->ScreenCenter();
    }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    /// Turns the wheel `steps` notches towards the player with the pointer over the list.
    void Wheel(float steps)
    {
        Engine::Input::PushMouseMove(_over);
        Engine::Input::PushScroll({0.0f, -steps});
        platform->RunFrames(2);
    }

    Engine::ScrollRect* _list = nullptr;
    Engine::Vector2 _over;
};

TEST_F(MouseWheelTest, TheWheelScrollsTheListUnderThePointerDownAndBackUp)
{
    ASSERT_EQ(_list->VerticalNormalizedPosition(), 0.0f);
    Wheel(3);
    const float down = _list->VerticalNormalizedPosition();
    EXPECT_GT(down, 0.0f);
    Wheel(100);
    EXPECT_EQ(_list->VerticalNormalizedPosition(), 1.0f) << "no further than the list's end";
    Wheel(-100);
    EXPECT_EQ(_list->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(MouseWheelTest, WhileTheMenuIsOpenTheWheelLeavesTheListBelowItAlone)
{
    UI::UIMenuPanel::Instance()->Show();
    platform->RunFrames(1);
    Wheel(3);
    EXPECT_EQ(_list->VerticalNormalizedPosition(), 0.0f);

    UI::UIMenuPanel::Instance()->Hide();
    Wheel(3);
    EXPECT_GT(_list->VerticalNormalizedPosition(), 0.0f) << "and scrolls it again once the menu is closed";
}

} // namespace WheelTests
} // namespace GameTests
