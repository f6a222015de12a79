#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/card_entry.h"
#include "game/ui/card_stars_ui.h"
#include "game/ui/card_upgrade_popup_wnd.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_minion_panel.h"

namespace Content
{

void AddCollectionComponents(UiComponentTypes& types)
{
    types.Add<UI::UIMinionPanel>("UIMinionPanel");
    types.Add<UI::CardEntry>("CardEntry");
    types.Add<CardUpgradePopupWnd>("CardUpgradePopupWnd");
    types.Add<CardStarsUI>("CardStarsUI");
    types.Add<UI::UIGachaPanel>("UIGachaPanel");
}

} // namespace Content
