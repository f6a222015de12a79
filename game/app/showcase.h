#pragma once

namespace ProjectTarn
{

/// Builds the art showcase: the battlefield look (ground, units with shadows, towers, floating
/// damage numbers), every sprite of the atlas in a scroll view, the fonts in both languages, and each
/// UI widget working (buttons, toggle, slider, fills, a menu that Escape opens and closes, a simulated
/// rewarded video). The program shows it until the game's own scene exists.
void BuildShowcase();

} // namespace ProjectTarn
