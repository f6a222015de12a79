#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"

namespace Content
{

void AddBattleHudComponents(UiComponentTypes& types)
{
    types.Add<UI::UIBattlePanel>("UIBattlePanel");
    types.Add<UI::UIBattlePhasePanel>("UIBattlePhasePanel");
    types.Add<UI::UIBattleTime>("UIBattleTime");
}

} // namespace Content
