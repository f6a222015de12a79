#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

class SceneObject;

/// Routes the primary pointer to the UI, once per frame before the `Update` hooks. A press goes to
/// the topmost UI graphic that catches hits (later siblings and higher canvases first); the release
/// goes to the object that got the press, and a click follows when the release is over that same
/// object. Each kind of event goes to the first object upwards from the hit with a component that
/// overrides its hook (see the pointer hooks of `Component`). What the UI does not take is left to the
/// battlefield, which polls `Input` and asks `IsPointerOverGameObject` first.
class EventSystem
{
public:
    /// Delivers this frame's pointer changes (`Input::PointerChanges`).
    static void Process();

    /// The topmost UI object catching hits at a screen point (pixels, origin bottom-left), or null.
    static SceneObject* Raycast(Vector2 screen);
    /// Whether the pointer is over a UI object that catches hits. `pointerId` −1 or 0 asks for the
    /// mouse (as of the last `Process`); another value asks for the touch with that finger id now.
    static bool IsPointerOverGameObject(int pointerId = -1);

    /// Pixels a held pointer must move before a drag starts.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    /// Forgets the press in progress (a new scene, a test).
    static void Reset();
};

} // namespace Engine
