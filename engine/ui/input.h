#pragma once

#include "engine/core/vector2.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{

/// Keys the game and the desktop build react to.
enum class KeyCode
{
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

/// One finger on a touch screen this frame; positions in screen pixels, origin at the bottom left.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A change of the primary pointer (the left mouse button, or a touch standing in for it) within
/// the frame, in the order it happened; the UI's event routing works through them.
struct PointerChange
{
    enum class Kind
    {
        Down,
        Move,
        Up,
    };
    Kind kind = Kind::Move;
    Vector2 position;
};

/// The state of mouse, touches and keys for this frame, read by components in their hooks. The
/// platform (or a script) pushes what happens between frames; `BeginFrame`, the first step of each
/// frame, makes it this frame's state. A press and a release between two frames both show (down and up
/// in the same frame).
class Input
{
public:
    /// Button 0 is the left (primary) button, 1 the right, 2 the middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels, origin at the bottom left.
    static Vector2 MousePosition();
    /// Wheel steps this frame; positive y is away from the player (scroll up).
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    /// The touch at `index` (0 to `TouchCount()` − 1).
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Whether any key went down this frame.
    static bool AnyKeyDown();

    /// The key named `name` ("Escape", "Return", "Space", "A", "F1", "0" ...), case-insensitive.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);

    /// The primary pointer's changes this frame, in order.
    static const std::vector<PointerChange>& PointerChanges();

    // Fed by the platform, between frames:
    /// Starts a new frame: what went down or up last frame no longer counts, and everything pushed
    /// since becomes this frame's state, in order.
    static void BeginFrame();
    static void PushMouseMove(Vector2 position);
    static void PushMouseButton(int button, bool down, Vector2 position);
    static void PushScroll(Vector2 delta);
    static void PushTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void PushKey(KeyCode key, bool down);
    /// Forgets everything (no buttons or keys held, no touches, nothing pushed).
    static void Reset();
};

} // namespace Engine
