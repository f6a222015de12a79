#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/tech_btn_config.h"
#include "game/ui/ui_lose_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_win_panel.h"

namespace Content
{

void AddStageComponents(UiComponentTypes& types)
{
    types.Add<UI::UIStagePanel>("UIStagePanel");
    types.Add<UI::UIWinPanel>("UIWinPanel");
    types.Add<UI::UILosePanel>("UILosePanel");
    types.Add<UI::TechBtnConfig>("TechBtnConfig");
}

} // namespace Content
