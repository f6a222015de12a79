#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

/// One pointer (touch or mouse) event as the UI layer delivers it to the hooks of a component.
/// The UI layer may add fields; the core only passes it through.
struct PointerEvent
{
    /// Position on the screen, in pixels, origin at the bottom left.
    Vector2 position;
    /// Position where the press began.
    Vector2 pressPosition;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    /// Which pointer: 0 for the mouse's left button or the first touch.
    int pointerId = 0;
};

} // namespace Engine
