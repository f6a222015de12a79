#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/presentation_fixture.h"

namespace Engine::Testing
{
namespace
{

using namespace UiBuilder;

/// Counts the clicks it receives.
class ClickCounter final : public ComponentBase<ClickCounter>
{
public:
    void Clicked() { ++clicks; }
    int clicks = 0;
};

class WidgetsTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        _ui = &CreateCanvas("UI");
    }

    SceneObject* _ui = nullptr;
};

TEST_F(WidgetsTest, ListenersAreAddedRemovedByReceiverAndMethodAndInvokedInOrder)
{
    Button& button =
        CreateButton("Button", *_ui, RectDef::At({0.5f, 0.5f}, {}, {200, 100}), "", Color::White());
    ClickCounter& counter = _ui->AddComponent<ClickCounter>();
    std::vector<int> order;
    button.onClick.AddListener([&] { order.push_back(1); });
    button.onClick.AddListener(&counter, &ClickCounter::Clicked);
    button.onClick.AddListener([&] { order.push_back(3); });

    button.Click();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    EXPECT_TRUE(button.onClick.RemoveListener(&counter, &ClickCounter::Clicked));
    button.Click();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FALSE(button.onClick.RemoveListener(&counter, &ClickCounter::Clicked));
    button.SetInteractable(false);
    button.Click();
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(WidgetsTest, ACopiedButtonKeepsItsPersistentListenersPointingIntoTheCopy)
{
    SceneObject& prototype = SceneObject::CreateTemplate("Card");
    prototype.AddComponent<RectTransform>();
    ClickCounter& counter = prototype.AddComponent<ClickCounter>();
    Button& button = prototype.AddComponent<Button>();
    button.onClick.AddPersistentListener(counter, &ClickCounter::Clicked);
    int runtime = 0;
    button.onClick.AddListener([&] { ++runtime; });

    SceneObject& copy = SceneObject::Instantiate(prototype, _ui);
    copy.GetComponent<Button>()->Click();

    EXPECT_EQ(copy.GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(counter.clicks, 0);
    // Listeners added at run time belong to the original only.
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.ListenerCount(), 1u);
}

TEST_F(WidgetsTest, ATogglesCheckShowsItsValueAndChangesAreReported)
{
    SceneObject& node = CreateNode("Toggle", *_ui, RectDef::At({0.5f, 0.5f}, {}, {100, 100}));
    AddImage(node, "");
    SceneObject& check = CreateNode("Check", node, RectDef::Fill());
    Image& mark = AddImage(check, BuiltinSprites::CHECK);
    Toggle& toggle = node.AddComponent<Toggle>();
    toggle.SetCheckGraphic(&mark);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_FALSE(mark.Enabled());
    Tap({WIDTH / 2.0f, HEIGHT / 2.0f});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.Enabled());
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WidgetsTest, ASliderStretchesItsFillToItsValue)
{
    SceneObject& bar = CreateNode("Bar", *_ui, RectDef::At({0.5f, 0.5f}, {}, {800, 100}));
    AddImage(bar, BuiltinSprites::PILL_FRAME, Color::White(), ImageType::Sliced);
    SceneObject& fill = CreateNode("Fill", bar, RectDef::Fill());
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(fill.GetComponent<RectTransform>());

    slider.SetValue(7.0f / 12.0f);
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->Size().x, 800.0f * 7.0f / 12.0f, 1e-3f);
    slider.SetValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // A press on an interactable slider sets the value from the pointer: a quarter of the way along.
    const Vector2 center = bar.GetComponent<RectTransform>()->ScreenCenter();
    Tap({center.x - 50.0f, center.y});
    EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
}

TEST_F(WidgetsTest, ANodeKeepsItsAnchoredPositionWhenItsParentResizes)
{
    SceneObject& panel = CreateNode("Panel", *_ui, RectDef::At({0.5f, 0.5f}, {}, {400, 400}));
    SceneObject& badge = CreateNode("Badge", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -30}, {50, 50}});
    RectTransform& rect = *badge.GetComponent<RectTransform>();
    EXPECT_EQ(rect.GetTransform().LocalPosition(), Vector2(180, 170));

    panel.GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-20, -30));
    EXPECT_EQ(rect.GetTransform().LocalPosition(), Vector2(280, 70));
}

TEST_F(WidgetsTest, ATweenOfTheTransformMovesTheAnchoredPositionAlong)
{
    SceneObject& node = CreateNode("Toast", *_ui, RectDef::At({0.5f, 0}, {0, 100}, {300, 80}));
    RectTransform& rect = *node.GetComponent<RectTransform>();
    node.GetTransform().SetLocalPosition(node.GetTransform().LocalPosition() + Vector2{0, 50});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 150));
}

TEST_F(WidgetsTest, AStretchedNodeFollowsItsOffsets)
{
    SceneObject& node = CreateNode("Body", *_ui, RectDef::Fill());
    RectTransform& rect = *node.GetComponent<RectTransform>();
    rect.SetOffsets({10, 20}, {-30, -40});
    const Rect r = rect.GetRect();
    EXPECT_EQ(r.Size(), Vector2(1080 - 40, 1920 - 60));
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    // Four UI units per pixel.
    EXPECT_NEAR(corners[0].x, 10.0f / 4.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 20.0f / 4.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, (1080.0f - 30.0f) / 4.0f, 1e-3f);
}

TEST_F(WidgetsTest, AVerticalListFitsItsChildrenAndSkipsTheOnesOutOfLayout)
{
    SceneObject& list = CreateNode("List", *_ui, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
    VerticalLayoutGroup& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetPadding({5, 5, 20, 20});
    layout.SetFitContent(true);
    for (int i = 0; i < 3; ++i)
    {
        CreateNode("Row" + std::to_string(i), list, RectDef::At({0, 1}, {}, {200, 100}));
    }
    CreateNode("Shadow", list, RectDef::Fill()).AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RunFrames(1);

    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->Size().y, 20 + 3 * 100 + 2 * 10 + 20);
    const Vector2 third = list.FindChild("Row2")->GetComponent<RectTransform>()->AnchoredPosition();
    // Top-left corner (also the pivot of these rows) at (5, -(20 + 2 × 110)).
    EXPECT_EQ(third, Vector2(5, -(20 + 220)));
}

TEST_F(WidgetsTest, AGridWrapsIntoRowsOfTheColumnsThatFit)
{
    SceneObject& grid = CreateNode("Grid", *_ui, {{0, 1}, {0, 1}, {0, 1}, {}, {350, 0}});
    GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 10});
    layout.SetFitContent(true);
    for (int i = 0; i < 7; ++i)
    {
        CreateNode("Cell" + std::to_string(i), grid, RectDef::At({0, 1}, {}, {1, 1}));
    }
    RunFrames(1);

    // Three columns of 100 with 10 between fit into 350; seven cells make three rows.
    EXPECT_FLOAT_EQ(grid.GetComponent<RectTransform>()->Size().y, 3 * 50 + 2 * 10);
    RectTransform& last = *grid.FindChild("Cell6")->GetComponent<RectTransform>();
    EXPECT_EQ(last.Size(), Vector2(100, 50));
    // First column of the third row; these cells' pivot is their top-left corner.
    EXPECT_EQ(last.AnchoredPosition(), Vector2(0, -120));
}

} // namespace
} // namespace Engine::Testing
