#include "game/ui/screen_root.h"
#include "game/ui/ui_battle_panel.h"

// The screens' widgets are built by the screens themselves; until a screen has widgets, its redraws
// have nothing to draw.

namespace UI
{

void UIBattlePanel::MakeDeck() {}
void UIBattlePanel::RefreshAllCard() {}
void UIBattlePanel::RefreshMp() {}
void UIBattlePanel::RefreshTech() {}

} // namespace UI
