#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"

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

} // namespace UI
