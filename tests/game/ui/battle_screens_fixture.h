#pragma once

#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/level_manager.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"
#include "game/ui/ui_battle_unit_info_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <string>

namespace GameTests
{

/// The whole game with its screens (in English), with short ways to the battle screens, to run a
/// battle on them for a while and to read their texts.
class BattleScreensFixture : public ScreensFixture
{
protected:
    /// The frame time of `ScreensFixture`'s platform.
    static constexpr double FRAME_SECONDS = Engine::HeadlessOptions{}.frameSeconds;
    static constexpr const char* HUD = "UI/SafeArea/Battle/BattlePanel/Root";
    static constexpr const char* TIMER = "UI/SafeArea/Battle/BattleTime/Root";

    void StartBattleScreens(int width = 1080, int height = 1920)
    {
        StartScreens(width, height);
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("en"));
    }

    static Core::BattleManager& Battle() { return *Core::BattleManager::Instance(); }
    static UI::UIBattlePanel& Panel() { return *UI::UIBattlePanel::Instance(); }
    static UI::UIBattleTime& Timer() { return *UI::UIBattleTime::Instance(); }
    static UI::UIBattleUnitInfoPanel& InfoPanel() { return *UI::UIBattleUnitInfoPanel::Instance(); }

    /// The text a label at `path` shows.
    static std::string TextAt(const std::string& path)
    {
        return At(path).GetComponent<Engine::Label>()->Text();
    }

    /// Starts a battle on the level on the field and runs until its round banner has closed.
    void StartBattleAndFinishBanner()
    {
        Battle().StartBattle(0);
        FinishBanner();
    }
};

} // namespace GameTests
