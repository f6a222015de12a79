#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/core/camera_drag.h"
#include "game/gameplay/gameplay_unit.h"
#include "game/ui/ui_button_panel.h"
#include "game/ui/ui_menu_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_tutorial_panel.h"
#include "tests/game/ui/tutorial_screens_fixture.h"

namespace GameTests
{
namespace
{

using Core::FieldPause;
using Core::PauseReason;

/// The tutorial overlay on screen: what its hints let through, and how the time scale passes between
/// the round banner, the tutorial pauses and the unit info panel.
class UITutorialPanelTest : public TutorialScreensFixture
{
protected:
    void SetUp() override { StartFirstGame(); }

    static const Gameplay::GameplayUnit& Castle()
    {
        return *Core::LevelManager::Instance()
                    ->levelNode->GetChild(0)
                    .FindChild("Castle")
                    ->GetComponent<Gameplay::GameplayUnit>();
    }
    /// The screen point of a unit on the battlefield.
    static Engine::Vector2 OnScreen(const Gameplay::GameplayUnit& unit)
    {
        return Engine::Camera::Main()->WorldToScreenPoint(unit.GetTransform().Position());
    }
    static Engine::SceneObject& GiveUp() { return At(std::string(TIMER) + "/Abandon"); }
    /// Whether a press at `screen` lands on the overlay.
    static bool OverlayTakes(Engine::Vector2 screen)
    {
        const Engine::SceneObject& overlay = At(OVERLAY);
        for (const Engine::SceneObject* hit = Engine::EventSystem::Raycast(screen); hit != nullptr;
             hit = hit->Parent())
        {
            if (hit == &overlay)
            {
                return true;
            }
        }
        return false;
    }
    static bool InfoShown() { return InfoPanel().root->ActiveSelf(); }
};

TEST_F(UITutorialPanelTest, TheTargetPauseLetsNothingButItsButtonThroughAndItsButtonGoesOnToTheSummonPause)
{
    const float cameraX = Engine::FindObjectsOfType<Core::CameraDrag>().front()->GetTransform().Position().x;
    StartFirstBattle();
    ASSERT_EQ(Playing(), TutorialID::Destroy_Target);
    const float secondsLeft = Timer().SecondsLeft();
    const Engine::Vector2 castle = OnScreen(Castle());
    EXPECT_TRUE(castle.x > 0 && castle.x < Engine::Screen::Width()) << "the camera turned to the target";
    const auto* pointer =
        At(std::string(OVERLAY) + "/DestroyTarget/Hint/Pointer").GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(pointer->ScreenCenter().x, castle.x, 1.0f) << "the pointer marks it";
    EXPECT_NEAR(pointer->ScreenCenter().y, castle.y, 1.0f);

    // Taps outside the hint: a card, the give-up button, the castle itself.
    Tap(FirstCard().GetSceneObject());
    Tap(GiveUp());
    TapAt(castle);
    RunSeconds(2.0);
    EXPECT_EQ(Playing(), TutorialID::Destroy_Target);
    EXPECT_EQ(Battle().usedCost, 0) << "no summon under the shade";
    EXPECT_TRUE(Panel().root->ActiveSelf()) << "the battle goes on";
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(Timer().SecondsLeft(), secondsLeft) << "the countdown stands";

    Tap(GotIt());
    EXPECT_EQ(Playing(), TutorialID::Minion_Summon);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Engine::FindObjectsOfType<Core::CameraDrag>().front()->GetTransform().Position().x, cameraX)
        << "the camera is back on the army's side";
}

TEST_F(UITutorialPanelTest, TheSummonPauseLetsOnlyTheCardsThroughAndATapOnOneUsesItWhileTimeStandsStill)
{
    StartFirstBattle();
    Tap(GotIt());
    ASSERT_EQ(Playing(), TutorialID::Minion_Summon);
    const auto* pointer =
        At(std::string(OVERLAY) + "/MinionSummon/Hint/Pointer").GetComponent<Engine::RectTransform>();
    const auto* card = FirstCard().GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(pointer->ScreenCenter().x, card->ScreenCenter().x, 1.0f)
        << "the pointer shows the first card";
    EXPECT_NEAR(pointer->ScreenCenter().y, card->ScreenCenter().y, 1.0f);

    Tap(GiveUp());
    EXPECT_EQ(Playing(), TutorialID::Minion_Summon);
    EXPECT_TRUE(Panel().root->ActiveSelf());
    const Engine::Vector2 field{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f};
    EXPECT_TRUE(OverlayTakes(field)) << "the field and the info panel wait";
    EXPECT_FALSE(OverlayTakes(card->ScreenCenter()));

    Tap(FirstCard().GetSceneObject());
    EXPECT_EQ(Battle().usedCost, FirstCard().Cost());
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_FALSE(FieldPause::AnyHeld());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(UITutorialPanelTest, TheWelcomePointsAtTheStartButtonAndItAndTheTechnologyHintLetEveryTapThrough)
{
    ASSERT_EQ(Playing(), TutorialID::Game_Entry);
    platform->RunFrames(2);
    const auto* start = UI::UIStagePanel::Instance()->startBtn->GetComponent<Engine::RectTransform>();
    const auto* pointer =
        At(std::string(OVERLAY) + "/GameEntry/Hint/Pointer").GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(pointer->ScreenCenter().x, start->ScreenCenter().x, 1.0f);
    EXPECT_NEAR(pointer->ScreenCenter().y, start->ScreenCenter().y, 1.0f);
    UI::UIButtonPanel::Instance()->SwitchPanel(2);
    RunSeconds(0.1);
    EXPECT_FALSE(pointer->GetSceneObject().ActiveSelf())
        << "no pointer while the start button is not on screen";
    UI::UIButtonPanel::Instance()->SwitchPanel(3);

    const std::pair<TutorialID, const char*> hints[] = {{TutorialID::Game_Entry, "GameEntry/Hint/Bubble"},
                                                        {TutorialID::Tech_Select, "TechSelect/Hint/Bubble"}};
    for (const auto& [id, bubble] : hints)
    {
        Core::TutorialSystem::PlayTutorial(id, true);
        ASSERT_EQ(Playing(), id);
        Engine::Vector2 corners[4];
        At(std::string(OVERLAY) + "/" + bubble)
            .GetComponent<Engine::RectTransform>()
            ->GetWorldCorners(corners);
        for (const Engine::Vector2 point :
             {corners[0] + Engine::Vector2{5, 5}, (corners[0] + corners[2]) * 0.5f,
              corners[2] - Engine::Vector2{5, 5}, Engine::Vector2{20, 20}})
        {
            EXPECT_FALSE(OverlayTakes(point)) << bubble << " at " << point.x << ", " << point.y;
        }
    }
}

TEST_F(UITutorialPanelTest, TheFieldMovesOnlyWhenTheBannerTheTutorialAndTheInfoPanelHaveAllLetGo)
{
    // The info panel opens under the banner and stays open while the banner gives way to the target
    // pause and that to the summon pause.
    Battle().StartBattle(0);
    InfoPanel().ShowPanel(Castle());
    ASSERT_TRUE(PassBanner());
    EXPECT_EQ(Playing(), TutorialID::Destroy_Target);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    InfoPanel().ClosePanel();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "closing the info panel does not end the tutorial's pause";
    Tap(GotIt());
    InfoPanel().ShowPanel(Castle());
    FirstCard().TapCard();
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the info panel still holds the field";
    InfoPanel().ClosePanel();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // The countdown moves again from the same second.
    const float secondsLeft = Timer().SecondsLeft();
    RunSeconds(1.1);
    EXPECT_EQ(Timer().SecondsLeft(), secondsLeft - 1.0f);
}

TEST_F(UITutorialPanelTest, ClosingTheMenuLeavesATutorialPauseInPlaceAndTheMenuStillStopsTheGameAfterIt)
{
    UI::UIMenuPanel& menu = *UI::UIMenuPanel::Instance();
    StartFirstBattle();
    ASSERT_EQ(Playing(), TutorialID::Destroy_Target);

    menu.OnEscape();
    EXPECT_TRUE(menu.root->ActiveSelf());
    menu.OnEscape();
    EXPECT_FALSE(menu.root->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the target pause still holds the field";
    EXPECT_EQ(Playing(), TutorialID::Destroy_Target);

    // The menu opened over the summon pause outlasts it.
    Tap(GotIt());
    menu.Show();
    FirstCard().TapCard();
    EXPECT_EQ(Playing(), TutorialID::None);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the menu still holds the game";
    menu.Hide();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(UITutorialPanelTest, GivingUpUnderTheRoundBannerDropsTheBannerSoNoPausePlaysOverTheStageScreen)
{
    Battle().StartBattle(0);
    ASSERT_TRUE(FieldPause::IsHeld(PauseReason::RoundBanner));
    Tap(GiveUp());
    ASSERT_TRUE(UI::UIStagePanel::Instance()->root->ActiveSelf());

    // Longer than the banner would have stood.
    RunSeconds(3.0);
    EXPECT_EQ(Playing(), TutorialID::None) << "no round was announced";
    EXPECT_FALSE(HintShown("DestroyTarget"));
    EXPECT_FALSE(At("UI/SafeArea/Battle/RoundBanner/Root").ActiveInHierarchy()) << "the banner is gone";
    EXPECT_FALSE(FieldPause::AnyHeld());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(GameFlags()["GAME_STATUS_FIRST_BATTLE"]) << "the target pause waits for the next battle";

    StartFirstBattle();
    EXPECT_EQ(Playing(), TutorialID::Destroy_Target);
}

} // namespace
} // namespace GameTests
