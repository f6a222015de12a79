#include "engine/core/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/core/tool/disable_listener.h"
#include "game/ui/popup_ui.h"
#include "game/ui/popup_ui_controller.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace
{

using UI::PopupUIController;

/// The game's popup layer with plain popups of the test's own.
class PopupUIControllerTest : public ScreensFixture
{
protected:
    void SetUp() override { StartScreens(); }

    static PopupUIController& Popups() { return *PopupUIController::Instance(); }
    static Engine::SceneObject& Cover() { return *Popups().BlackBackground(); }

    /// A closed popup: a panel in the middle of the screen, a child of the popup layer.
    static Engine::SceneObject& MakePopup(const std::string& name)
    {
        Engine::SceneObject& popup = Engine::UiBuilder::CreateNode(
            name, *Popups().PopupRoot(), Engine::RectDef::At({0.5f, 0.5f}, {}, {400.0f, 300.0f}));
        Engine::UiBuilder::AddImage(popup, "");
        popup.SetActive(false);
        return popup;
    }

    /// Whether the cover is shown directly below `popup`, the last child of the layer.
    static bool CoverIsDirectlyBelow(const Engine::SceneObject& popup)
    {
        const auto& children = Popups().PopupRoot()->Children();
        return Cover().ActiveSelf() && children.back() == &popup &&
               Cover().SiblingIndex() == popup.SiblingIndex() - 1;
    }
};

TEST_F(PopupUIControllerTest, TheCoverFollowsTheTopmostOpenPopupAndHidesWithTheLast)
{
    ASSERT_NE(PopupUIController::Instance(), nullptr);
    EXPECT_FALSE(Cover().ActiveSelf()) << "no popup is open at the start";
    Engine::SceneObject& a = MakePopup("A");
    Engine::SceneObject& b = MakePopup("B");

    Popups().Open(a, true, false);
    Popups().Open(b, true, false);
    EXPECT_TRUE(CoverIsDirectlyBelow(b));

    Popups().Close(b);
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_TRUE(Cover().ActiveSelf());
    EXPECT_EQ(Cover().SiblingIndex() + 1, a.SiblingIndex()) << "the cover moved directly below A";

    Popups().Close(a);
    EXPECT_FALSE(Cover().ActiveSelf());
}

TEST_F(PopupUIControllerTest, ACoverClickClosesOnlyTheTopmostPopupAndOnlyWhenItMay)
{
    Engine::SceneObject& closable = MakePopup("Closable");
    Engine::SceneObject& modal = MakePopup("Modal");
    Popups().Open(closable, true, false);
    Popups().Open(modal, false, false);

    // A tap on the cover, away from the popups, as the player would.
    TapAt({20.0f, 20.0f});
    EXPECT_TRUE(modal.ActiveSelf()) << "the topmost popup was opened without closing by the cover";
    EXPECT_TRUE(closable.ActiveSelf()) << "a popup below the cover is never closed by it";

    Popups().Close(modal);
    TapAt({20.0f, 20.0f});
    EXPECT_FALSE(closable.ActiveSelf());
    EXPECT_FALSE(Cover().ActiveSelf());

    // Membership ends with the click: opened again without it, the cover leaves it open.
    Popups().Open(closable, false, false);
    Popups().OnBlackBackgroundClick();
    EXPECT_TRUE(closable.ActiveSelf());
}

TEST_F(PopupUIControllerTest, APopupOpenedToBeDestroyedIsDestroyedWhenItCloses)
{
    Engine::SceneObject& kept = MakePopup("Kept");
    Engine::SceneObject& thrown = MakePopup("Thrown");
    const Engine::Ref<Engine::SceneObject> thrownRef = &thrown;
    Popups().Open(kept, false, false);
    Popups().Open(thrown, false, true);

    Popups().Close(thrown);
    platform->RunFrames(1);
    EXPECT_FALSE(thrownRef) << "closing destroyed it";
    EXPECT_TRUE(CoverIsDirectlyBelow(kept));

    Popups().Close(kept);
    Popups().Open(kept, false, false);
    Popups().Open(kept, false, false);
    EXPECT_TRUE(kept.ActiveSelf()) << "a popup without destroyOnClose can be opened again";
    EXPECT_EQ(kept.GetComponents<Tool::DisableListener>().size(), 1u);
    EXPECT_EQ(kept.GetComponent<Tool::DisableListener>()->OnDisableEvent.Count(), 1u)
        << "opened three times, subscribed once";
}

TEST_F(PopupUIControllerTest, ACopiedTemplateOpensAsTheLastChildAndADestroyedPopupAlsoMovesTheCover)
{
    Engine::SceneObject& below = MakePopup("Below");
    Popups().Open(below, false, false);
    Engine::SceneObject& pattern = Engine::SceneObject::CreateTemplate("Notice");
    pattern.AddComponent<Engine::RectTransform>();

    Engine::SceneObject& copy = Popups().CreateAndOpenObject(pattern, true, true);
    EXPECT_EQ(copy.Name(), "Notice(Clone)");
    EXPECT_EQ(copy.Parent(), Popups().PopupRoot());
    EXPECT_TRUE(CoverIsDirectlyBelow(copy));

    Engine::Destroy(copy);
    platform->RunFrames(1);
    EXPECT_TRUE(CoverIsDirectlyBelow(below)) << "a destroyed popup closes like a deactivated one";
}

TEST_F(PopupUIControllerTest, ASecondControllerReplacesTheFirstWithAWarning)
{
    PopupUIController* first = PopupUIController::Instance();
    Engine::SceneObject& other = Engine::SceneObject::Create("OtherPopups");
    PopupUIController& second = other.AddComponent<PopupUIController>();
    platform->RunFrames(1);

    EXPECT_EQ(PopupUIController::Instance(), &second);
    EXPECT_EQ(CountLog("Multiple PopupUIController instances"), 1);
    EXPECT_EQ(At("UI/Popups/Stack").GetComponent<PopupUIController>(), nullptr)
        << "the older one is destroyed";
    EXPECT_NE(first, &second);
}

} // namespace
} // namespace GameTests
