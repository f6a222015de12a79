#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_top_panel.h"

// The screens' widgets are built by the screens themselves; until a screen has widgets, its redraws
// have nothing to draw.

namespace UI
{

void UITopPanel::RefreshCurrency() {}
void UIGachaPanel::RefreshBtn() {}
void UIBattlePanel::MakeDeck() {}
void UIBattlePanel::RefreshAllCard() {}
void UIBattlePanel::RefreshMp() {}
void UIBattlePanel::RefreshTech() {}
void UIMinionPanel::MakeCardList() {}

} // namespace UI
