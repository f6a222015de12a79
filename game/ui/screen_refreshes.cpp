#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_top_panel.h"
#include "game/ui/ui_upgrade_panel.h"

// The screens' widgets are built by the screens themselves; until a screen has widgets, its redraws
// have nothing to draw.

namespace UI
{

void UITopPanel::RefreshCurrency() {}
void UIUpgradePanel::RefreshBtn() {}
void UIGachaPanel::RefreshBtn() {}
void UIHumanPanel::RefreshHuman() {}
void UIHumanPanel::RefreshText() {}
void UIHumanPanel::RefreshBtn() {}
void UIMinionPanel::MakeCardList() {}

} // namespace UI
