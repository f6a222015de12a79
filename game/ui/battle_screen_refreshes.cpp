#include "game/core/level_manager.h"
#include "game/ui/screen_root.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"
#include "game/ui/ui_lose_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_win_panel.h"

// The battle's screens are built by the screens themselves; until a screen has widgets, showing and
// hiding it has nothing to do.

namespace UI
{

void UIBattlePanel::Show() {}
void UIBattlePanel::Hide() {}
void UIBattleTime::Show() {}
void UIBattleTime::Hide() {}
void UIBattleTime::EndTimer() {}
void UIBattlePhasePanel::Show() {}
void UIWinPanel::Show() {}
void UIWinPanel::Hide() {}
void UILosePanel::Show() {}
void UILosePanel::Hide() {}
void UIStagePanel::Show()
{
    ShowScreenRoot(*this, true);
}
void UIStagePanel::Hide()
{
    ShowScreenRoot(*this, false);
}
void UIStagePanel::RefreshPanel() {}

// The unlock slot has nothing to draw yet; the unlock it announces happens all the same.
void UIWinPanel::SetNewContent(Engine::SceneObject* minionPrefab)
{
    Core::LevelManager::UnlockMinion(minionPrefab);
}

} // namespace UI
