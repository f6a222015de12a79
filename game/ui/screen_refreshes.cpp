#include "game/ui/screen_root.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_shop_panel.h"
#include "game/ui/ui_upgrade_panel.h"

// The screens' widgets are built by the screens themselves; until a screen has widgets, its redraws
// have nothing to draw.

namespace UI
{

void UIUpgradePanel::RefreshBtn() {}
void UIGachaPanel::RefreshBtn() {}
void UIHumanPanel::RefreshHuman() {}
void UIHumanPanel::RefreshText() {}
void UIHumanPanel::RefreshBtn() {}
void UIBattlePanel::MakeDeck() {}
void UIBattlePanel::RefreshAllCard() {}
void UIBattlePanel::RefreshMp() {}
void UIBattlePanel::RefreshTech() {}
void UIMinionPanel::MakeCardList() {}
void UIMinionPanel::RefreshAllCardEntry() {}

// The navigation bar switches the main screens; until a screen shows itself, its root is switched.
void UIShopPanel::Show()
{
    ShowScreenRoot(*this, true);
}
void UIShopPanel::Hide()
{
    ShowScreenRoot(*this, false);
}
void UIMinionPanel::Show()
{
    ShowScreenRoot(*this, true);
}
void UIMinionPanel::Hide()
{
    ShowScreenRoot(*this, false);
}
void UIUpgradePanel::Show()
{
    RefreshBtn();
    ShowScreenRoot(*this, true);
}
void UIUpgradePanel::Hide()
{
    ShowScreenRoot(*this, false);
}
void UIGachaPanel::Show()
{
    RefreshBtn();
    ShowScreenRoot(*this, true);
}
void UIGachaPanel::Hide()
{
    ShowScreenRoot(*this, false);
}

} // namespace UI
