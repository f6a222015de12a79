#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_minion_panel.h"

namespace Content
{

void AddCollectionComponents(UiComponentTypes& types)
{
    types.Add<UI::UIMinionPanel>("UIMinionPanel");
    types.Add<UI::UIGachaPanel>("UIGachaPanel");
}

} // namespace Content
