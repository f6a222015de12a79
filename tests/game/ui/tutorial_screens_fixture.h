#pragma once

#include "engine/prefs/save_store.h"
#include "game/core/field_pause.h"
#include "game/core/game_manager.h"
#include "game/core/tutorial/hint_tutorials.h"
#include "game/gameplay/minion_card.h"
#include "tests/game/ui/battle_screens_fixture.h"

#include <map>
#include <string>

namespace GameTests
{

/// The whole game with its screens as a new player meets it: a fresh data folder, the tutorials of
/// the first game ahead, ways to the overlay's hints and to the first-time flags.
class TutorialScreensFixture : public BattleScreensFixture
{
protected:
    static constexpr const char* OVERLAY = "UI/SafeArea/Tutorial/TutorialPanel/Root";

    using Flags = std::map<std::string, bool>;
    using TutorialID = Core::TutorialID;

    void StartFirstGame(int width = 1080, int height = 1920)
    {
        playTutorials = true;
        StartBattleScreens(width, height);
    }
    /// Quits (the game saves) and starts again on the same data folder.
    void RestartGame()
    {
        QuitGame();
        scene.reset();
        platform.reset();
        StartFirstGame();
    }

    static TutorialID Playing() { return Core::TutorialSystem::PlayingTutorialID(); }
    static Flags GameFlags() { return Core::GameManager::Instance()->GameStatusDict(); }
    static void SetFlags(const Flags& flags) { Core::GameManager::Instance()->SetGameStatusDict(flags); }
    static Flags AllFlags(bool ahead)
    {
        return {{"GAME_STATUS_FIRST_GAME", ahead},
                {"GAME_STATUS_FIRST_BATTLE", ahead},
                {"GAME_STATUS_FIRST_ROUND_1", ahead},
                {"GAME_STATUS_FIRST_ROUND_2", ahead},
                {"GAME_STATUS_FIRST_TECH", ahead}};
    }
    Flags SavedFlags() const { return Engine::SaveStore(SavePath()).GetBoolMap("GAME_STATUS_SAVE"); }

    /// A tutorial's node under the overlay ("DestroyTarget") and its hint.
    static Engine::SceneObject& Tutorial(const std::string& name)
    {
        return At(std::string(OVERLAY) + "/" + name);
    }
    static bool HintShown(const std::string& name)
    {
        return At(std::string(OVERLAY) + "/" + name + "/Hint").ActiveInHierarchy();
    }
    static Engine::SceneObject& GotIt()
    {
        return At(std::string(OVERLAY) + "/DestroyTarget/Hint/Bubble/GotIt");
    }
    static Gameplay::MinionCard& FirstCard() { return *Panel().cardList.front(); }

    /// Runs until the round banner has closed (it no longer holds the field).
    bool PassBanner()
    {
        return RunUntil([] { return !Core::FieldPause::IsHeld(Core::PauseReason::RoundBanner); }, 10.0);
    }
    /// Starts the first battle and runs until its banner has closed.
    void StartFirstBattle()
    {
        Battle().StartBattle(0);
        ASSERT_TRUE(PassBanner());
    }
};

} // namespace GameTests
