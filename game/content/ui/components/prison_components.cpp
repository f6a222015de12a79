#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/ui_human_image.h"
#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_shop_panel.h"
#include "game/ui/ui_upgrade_panel.h"
#include "game/ui/upgrade_entry.h"

namespace Content
{

void AddPrisonComponents(UiComponentTypes& types)
{
    types.Add<UI::UIHumanPanel>("UIHumanPanel");
    types.Add<UI::UIHumanImage>("UIHumanImage");
    types.Add<UI::UIShopPanel>("UIShopPanel");
    types.Add<UI::UIUpgradePanel>("UIUpgradePanel");
    types.Add<UI::UpgradeEntry>("UpgradeEntry");
}

} // namespace Content
