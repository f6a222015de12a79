#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/tech_icon_config.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"
#include "game/ui/ui_battle_unit_info_panel.h"

namespace Content
{

void AddBattleHudComponents(UiComponentTypes& types)
{
    types.Add<UI::UIBattlePanel>("UIBattlePanel");
    types.Add<UI::UIBattlePhasePanel>("UIBattlePhasePanel");
    types.Add<UI::UIBattleTime>("UIBattleTime");
    types.Add<UI::UIBattleUnitInfoPanel>("UIBattleUnitInfoPanel");
    types.Add<UI::TechIconConfig>("TechIconConfig");
}

} // namespace Content
