#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/player_id_text.h"
#include "game/ui/ui_button_panel.h"
#include "game/ui/ui_menu_panel.h"
#include "game/ui/ui_top_panel.h"

namespace Content
{

void AddMenuComponents(UiComponentTypes& types)
{
    types.Add<UI::UITopPanel>("UITopPanel");
    types.Add<UI::UIButtonPanel>("UIButtonPanel");
    types.Add<UI::UIMenuPanel>("UIMenuPanel");
    types.Add<PlayerIdText>("PlayerIdText");
}

} // namespace Content
