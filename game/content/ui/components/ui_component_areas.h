#pragma once

namespace Content
{

class UiComponentTypes;

// Each screen area registers the component types its screen files use, in a file of its own
// (components/<area>_components.cpp), with one line per type: `types.Add<UI::UIStagePanel>("UIStagePanel");`.

/// The screen framework: popups, toasts, the reward popup, the loading cover, label and button helpers,
/// the decorative effects.
void AddFrameworkComponents(UiComponentTypes& types);
/// The battle HUD: battle panel, round banner, round timer, unit info panel.
void AddBattleHudComponents(UiComponentTypes& types);
/// The stage screen and the battle results.
void AddStageComponents(UiComponentTypes& types);
/// The minion collection and the summoning screen.
void AddCollectionComponents(UiComponentTypes& types);
/// The prison, shop and upgrade screens.
void AddPrisonComponents(UiComponentTypes& types);
/// The menu, top bar, navigation bar and the tutorial overlay.
void AddMenuComponents(UiComponentTypes& types);

} // namespace Content
