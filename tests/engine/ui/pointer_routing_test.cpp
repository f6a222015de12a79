#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/presentation_fixture.h"

#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

using namespace UiBuilder;

/// What reached a button object, in order.
struct Journal
{
    std::vector<std::string> entries;

    void Watch(SceneObject& object, const std::string& name)
    {
        PointerEvents& events = object.AddComponent<PointerEvents>();
        events.onPointerDown.AddListener([this, name](const PointerEvent&)
                                         { entries.push_back(name + " down"); });
        events.onPointerUp.AddListener([this, name](const PointerEvent&)
                                       { entries.push_back(name + " up"); });
        if (Button* button = object.GetComponent<Button>())
        {
            button->onClick.AddListener([this, name] { entries.push_back(name + " click"); });
        }
    }
};

class PointerRoutingTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        _ui = &CreateCanvas("UI");
        // Centred, 400 × 200 units: 100 × 50 pixels around the output's centre.
        _button =
            &CreateButton("Button", *_ui, RectDef::At({0.5f, 0.5f}, {}, {400, 200}), "Go", Color::White());
        _journal.Watch(_button->GetSceneObject(), "button");
        RunFrames(1);
    }

    static Vector2 Center() { return {WIDTH / 2.0f, HEIGHT / 2.0f}; }

    SceneObject* _ui = nullptr;
    Button* _button = nullptr;
    Journal _journal;
};

TEST_F(PointerRoutingTest, AClickOnAButtonPressesReleasesAndClicksIt)
{
    Tap(Center());

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up", "button click"}));
}

TEST_F(PointerRoutingTest, APressOnAButtonUnderAPopupCoverGoesToTheCover)
{
    SceneObject& cover = CreateNode("Cover", *_ui, RectDef::Fill());
    AddImage(cover, "", Color(0, 0, 0, 0.6f));
    cover.AddComponent<Button>();
    _journal.Watch(cover, "cover");
    RunFrames(1);

    Tap(Center());

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"cover down", "cover up", "cover click"}));
    EXPECT_EQ(EventSystem::Raycast(Center()), &cover);
}

TEST_F(PointerRoutingTest, ACoverWithoutHandlersStillSwallowsThePress)
{
    SceneObject& cover = CreateNode("Cover", *_ui, RectDef::Fill());
    AddImage(cover, "", Color(0, 0, 0, 0.6f));
    RunFrames(1);

    Tap(Center());

    EXPECT_TRUE(_journal.entries.empty());
}

TEST_F(PointerRoutingTest, TheReleaseGoesToThePressedObjectAndAReleaseElsewhereIsNoClick)
{
    Input::PushMouseButton(0, true, Center());
    RunFrames(1);
    Input::PushMouseButton(0, false, {10.0f, 10.0f});
    RunFrames(1);

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up"}));
}

TEST_F(PointerRoutingTest, ANonInteractableButtonGetsPressAndReleaseButNoClick)
{
    _button->SetInteractable(false);

    Tap(Center());

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up"}));
}

TEST_F(PointerRoutingTest, APressOnAChildWithoutHandlersGoesUpToTheButton)
{
    SceneObject& icon =
        CreateNode("Icon", _button->GetSceneObject(), RectDef::At({0.5f, 0.5f}, {}, {100, 100}));
    AddImage(icon, "", Color::Red());
    RunFrames(1);
    ASSERT_EQ(EventSystem::Raycast(Center()), &icon);

    Tap(Center());

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up", "button click"}));
}

/// A game component that takes clicks by overriding the hook and nothing else.
class ClickTaker final : public ComponentBase<ClickTaker>
{
public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent& /*event*/) override { ++clicks; }
};

/// A component with a per-frame hook but no pointer hook.
class Spinner final : public ComponentBase<Spinner>
{
public:
    void Update() override {}
};

TEST_F(PointerRoutingTest, AComponentThatOverridesAPointerHookGetsItAndOthersLetItPass)
{
    SceneObject& icon =
        CreateNode("Icon", _button->GetSceneObject(), RectDef::At({0.5f, 0.5f}, {}, {100, 100}));
    AddImage(icon, "", Color::Red());
    icon.AddComponent<Spinner>();
    SceneObject& badge = CreateNode("Badge", *_ui, RectDef::At({0.5f, 0.5f}, {0, 300}, {100, 100}));
    AddImage(badge, "", Color::Red());
    ClickTaker& taker = badge.AddComponent<ClickTaker>();
    RunFrames(1);

    Tap(Center());
    Tap(badge.GetComponent<RectTransform>()->ScreenCenter());

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up", "button click"}));
    EXPECT_EQ(taker.clicks, 1);
}

TEST_F(PointerRoutingTest, ThePointerIsOverUiOnlyWhereAGraphicCatchesHits)
{
    Input::PushMouseMove(Center());
    RunFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::PushMouseMove({5.0f, 5.0f});
    RunFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, InactiveAndNonTargetGraphicsLetHitsThrough)
{
    _button->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast(Center()), nullptr);
    _button->GetComponent<Image>()->SetRaycastTarget(true);
    _button->GetSceneObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(Center()), nullptr);
}

TEST_F(PointerRoutingTest, DraggingAScrollViewTakesTheClickAwayFromTheButtonInIt)
{
    // A viewport with a tall list; the button sits in the list.
    SceneObject& viewport = CreateNode("Viewport", *_ui, RectDef::At({0.5f, 0.5f}, {}, {800, 800}));
    AddImage(viewport, "", Color(0.2f, 0.2f, 0.2f, 1.0f));
    viewport.AddComponent<RectMask>();
    SceneObject& content = CreateNode("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 2000}});
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    _button->GetSceneObject().SetParent(&content, false);
    _button->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    _button->GetComponent<RectTransform>()->SetAnchoredPosition({0, -400});
    RunFrames(1);
    const Vector2 start = _button->GetComponent<RectTransform>()->ScreenCenter();
    const float before = content.GetComponent<RectTransform>()->AnchoredPosition().y;

    Input::PushMouseButton(0, true, start);
    RunFrames(1);
    for (int i = 1; i <= 5; ++i)
    {
        Input::PushMouseMove(start + Vector2{0.0f, 10.0f * static_cast<float>(i)});
        RunFrames(1);
    }
    // 50 pixels up are 200 units at four units per pixel; the list moved with the pointer.
    const float dragged = content.GetComponent<RectTransform>()->AnchoredPosition().y - before;
    Input::PushMouseButton(0, false, start + Vector2{0.0f, 50.0f});
    RunFrames(10);

    EXPECT_EQ(_journal.entries, (std::vector<std::string>{"button down", "button up"}));
    EXPECT_NEAR(dragged, 200.0f, 0.5f);
    // Let go while moving, the list coasts on a little.
    EXPECT_GT(content.GetComponent<RectTransform>()->AnchoredPosition().y - before, dragged);
}

TEST_F(PointerRoutingTest, AScrollViewNeverScrollsPastItsContent)
{
    SceneObject& viewport = CreateNode("Viewport", *_ui, RectDef::At({0.5f, 0.5f}, {}, {800, 800}));
    AddImage(viewport, "", Color::White());
    SceneObject& content = CreateNode("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000}});
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    RectTransform& rect = *content.GetComponent<RectTransform>();

    scroll.ScrollBy({0, -300});
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0.0f);
    scroll.ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 100.0f);
}

} // namespace
} // namespace Engine::Testing
