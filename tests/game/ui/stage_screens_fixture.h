#pragma once

#include "engine/prefs/save_store.h"
#include "engine/ui/button.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/online/ads_manager.h"
#include "game/ui/ui_lose_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace GameTests
{

/// The game with its screens and a rewarded-video gate in the scene, for the stage screen and the
/// result panels: what a player taps, what a finished video grants, and the game started again on the
/// save it left. Every save it seeds has the first-time flags cleared, so that no tutorial steps in.
class StageScreensFixture : public ScreensFixture
{
public:
    static constexpr const char* STAGE = "UI/SafeArea/Main/Stage/Root";
    static constexpr const char* START_BUTTON = "UI/SafeArea/Main/Stage/Root/Actions/StartBtn";
    static constexpr const char* CONTINUE_BUTTON = "UI/SafeArea/Main/Stage/Root/Actions/ContinueBtn";
    static constexpr const char* EXTRA_COST_TOGGLE = "UI/SafeArea/Main/Stage/Root/Actions/ExtraCost";
    static constexpr const char* TECH_CARDS = "UI/SafeArea/Results/WinPanel/Root/Content/TechPanel/Techs";

protected:
    /// Seeds a save that holds `write`'s values besides the cleared first-time flags.
    void SeedGame(const std::function<void(Engine::SaveStore&)>& write = {})
    {
        SeedSave(
            [&](Engine::SaveStore& store)
            {
                store.SetBoolMap("GAME_STATUS_SAVE", {});
                if (write)
                {
                    write(store);
                }
            });
    }

    /// Seeds a run in progress at `level` of the world starting at `savePoint`, with `techs` taken,
    /// and `more` of the save's values.
    void SeedRun(int32_t level, int32_t savePoint, const std::vector<std::string>& techs,
                 const std::function<void(Engine::SaveStore&)>& more = {})
    {
        SeedGame(
            [&](Engine::SaveStore& store)
            {
                store.SetBool("hasBattleData", true);
                store.SetInt("currentLevel", level);
                store.SetInt("savePoint", savePoint);
                store.SetStringList("techListStr", techs);
                if (more)
                {
                    more(store);
                }
            });
    }

    /// Quits the game as the player would and starts it again on the save it left.
    void RestartScreens()
    {
        QuitGame();
        scene.reset();
        platform.reset();
        StartScreens();
    }

    /// A video for `adScene` has earned its reward.
    static void FinishVideo(Core::AdScene adScene)
    {
        Core::AdsManager::Instance()->OnAdsFinish.Invoke(adScene);
    }

    /// Taps the object at `path` and lets a frame pass.
    void TapPath(const std::string& path)
    {
        Tap(At(path));
        platform->RunFrames(1);
    }

    /// The names of the technology cards on the win panel, in order.
    static std::vector<std::string> CardNames()
    {
        std::vector<std::string> names;
        for (const Engine::SceneObject* card : At(TECH_CARDS).Children())
        {
            names.push_back(card->Name());
        }
        return names;
    }

    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }

    static UI::UIStagePanel& Stage() { return *UI::UIStagePanel::Instance(); }
    static UI::UIWinPanel& Win() { return *UI::UIWinPanel::Instance(); }
    static UI::UILosePanel& Lose() { return *UI::UILosePanel::Instance(); }
    static Core::BattleManager& Battle() { return *Core::BattleManager::Instance(); }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static Core::LevelManager& Levels() { return *Core::LevelManager::Instance(); }
    static Core::RogueManager& Rogue() { return *Core::RogueManager::Instance(); }
    static Core::UpgradeManager& Upgrades() { return *Core::UpgradeManager::Instance(); }
    Engine::SaveStore Saved() const { return Engine::SaveStore(SavePath()); }
};

} // namespace GameTests
