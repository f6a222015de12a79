#pragma once

namespace Engine
{

/// Brings every canvas up to date for this frame: canvases fit the screen, layout groups size and
/// place their children, and every node keeps its anchored position in its parent. Runs after the
/// `LateUpdate` hooks, and again before drawing.
void RunUiLayout();

} // namespace Engine
