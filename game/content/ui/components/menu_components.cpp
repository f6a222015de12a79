#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/core/tutorial/hint_tutorials.h"
#include "game/ui/player_id_text.h"
#include "game/ui/ui_button_panel.h"
#include "game/ui/ui_menu_panel.h"
#include "game/ui/ui_top_panel.h"
#include "game/ui/ui_tutorial_panel.h"

namespace Content
{

void AddMenuComponents(UiComponentTypes& types)
{
    types.Add<UI::UITopPanel>("UITopPanel");
    types.Add<UI::UIButtonPanel>("UIButtonPanel");
    types.Add<UI::UIMenuPanel>("UIMenuPanel");
    types.Add<PlayerIdText>("PlayerIdText");
    types.Add<UI::UITutorialPanel>("UITutorialPanel");
    types.Add<Core::TutorialGameEntry>("TutorialGameEntry");
    types.Add<Core::TutorialDestroyTarget>("TutorialDestroyTarget");
    types.Add<Core::TutorialMinionSummon>("TutorialMinionSummon");
    types.Add<Core::TutorialTechSelect>("TutorialTechSelect");
}

} // namespace Content
