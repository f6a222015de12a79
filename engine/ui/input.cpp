#include "engine/ui/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Engine
{
namespace
{

constexpr int BUTTONS = 3;
constexpr size_t KEYS = static_cast<size_t>(KeyCode::Z) + 1;

/// Something the platform pushed, kept until the next frame begins.
struct Pushed
{
    enum class Kind
    {
        Move,
        Button,
        Scroll,
        Touch,
        Key,
    };
    Kind kind;
    Vector2 position;
    int code = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
};

struct InputState
{
    std::vector<Pushed> pushed;
    std::array<bool, BUTTONS> held{};
    std::array<bool, BUTTONS> down{};
    std::array<bool, BUTTONS> up{};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::array<bool, KEYS> keyHeld{};
    std::array<bool, KEYS> keyDown{};
    std::array<bool, KEYS> keyUp{};
    std::vector<PointerChange> changes;
};

InputState& S()
{
    static InputState state;
    return state;
}

bool ValidButton(int button)
{
    return button >= 0 && button < BUTTONS;
}

constexpr std::array<std::string_view, KEYS> KEY_NAMES = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "F1", "F2",
    "F3",   "F4",     "F5",     "F6",    "F7",        "F8",  "F9", "F10",  "F11",  "F12",   "0",  "1",
    "2",    "3",      "4",      "5",     "6",         "7",   "8",  "9",    "A",    "B",     "C",  "D",
    "E",    "F",      "G",      "H",     "I",         "J",   "K",  "L",    "M",    "N",     "O",  "P",
    "Q",    "R",      "S",      "T",     "U",         "V",   "W",  "X",    "Y",    "Z"};

void ApplyMouseMove(Vector2 position)
{
    InputState& s = S();
    if (position == s.mouse)
    {
        return;
    }
    s.mouse = position;
    s.changes.push_back({PointerChange::Kind::Move, position});
}

void ApplyMouseButton(int button, bool down, Vector2 position)
{
    if (!ValidButton(button))
    {
        return;
    }
    ApplyMouseMove(position);
    InputState& s = S();
    const auto b = static_cast<size_t>(button);
    if (s.held[b] == down)
    {
        return;
    }
    s.held[b] = down;
    (down ? s.down : s.up)[b] = true;
    if (button == 0)
    {
        s.changes.push_back({down ? PointerChange::Kind::Down : PointerChange::Kind::Up, position});
    }
}

void ApplyTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    auto& touches = S().touches;
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches.end())
    {
        touches.push_back({fingerId, position, {}, phase});
        return;
    }
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame keeps reporting its beginning until the next frame.
    if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
    {
        it->phase = phase;
    }
}

void ApplyKey(KeyCode key, bool down)
{
    InputState& s = S();
    const auto k = static_cast<size_t>(key);
    if (key == KeyCode::None || s.keyHeld[k] == down)
    {
        return;
    }
    s.keyHeld[k] = down;
    (down ? s.keyDown : s.keyUp)[k] = true;
}

} // namespace

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && S().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButton(int button)
{
    return ValidButton(button) && S().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && S().up[static_cast<size_t>(button)];
}
Vector2 Input::MousePosition()
{
    return S().mouse;
}
Vector2 Input::MouseScrollDelta()
{
    return S().scroll;
}

int Input::TouchCount()
{
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index)
{
    const auto& touches = S().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                  : Touch{};
}

bool Input::GetKeyDown(KeyCode key)
{
    return S().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKey(KeyCode key)
{
    return S().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key)
{
    return S().keyUp[static_cast<size_t>(key)];
}
bool Input::AnyKeyDown()
{
    return std::any_of(S().keyDown.begin() + 1, S().keyDown.end(), [](bool d) { return d; });
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name)
{
    std::string wanted(name);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (size_t i = 1; i < KEYS; ++i)
    {
        std::string candidate(KEY_NAMES[i]);
        std::transform(candidate.begin(), candidate.end(), candidate.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (candidate == wanted)
        {
            return static_cast<KeyCode>(i);
        }
    }
    if (wanted == "enter")
    {
        return KeyCode::Return;
    }
    if (wanted == "esc" || wanted == "back")
    {
        return KeyCode::Escape;
    }
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key)
{
    return KEY_NAMES[static_cast<size_t>(key)];
}

const std::vector<PointerChange>& Input::PointerChanges()
{
    return S().changes;
}

void Input::BeginFrame()
{
    InputState& s = S();
    s.down = {};
    s.up = {};
    s.keyDown = {};
    s.keyUp = {};
    s.scroll = {};
    s.changes.clear();
    // Finished touches leave; the others stand still until they move again.
    std::erase_if(s.touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    const std::vector<Pushed> pushed = std::move(s.pushed);
    s.pushed.clear();
    for (const Pushed& p : pushed)
    {
        switch (p.kind)
        {
        case Pushed::Kind::Move:
            ApplyMouseMove(p.position);
            break;
        case Pushed::Kind::Button:
            ApplyMouseButton(p.code, p.down, p.position);
            break;
        case Pushed::Kind::Scroll:
            s.scroll += p.position;
            break;
        case Pushed::Kind::Touch:
            ApplyTouch(p.code, p.phase, p.position);
            break;
        case Pushed::Kind::Key:
            ApplyKey(static_cast<KeyCode>(p.code), p.down);
            break;
        }
    }
}

void Input::PushMouseMove(Vector2 position)
{
    S().pushed.push_back({Pushed::Kind::Move, position});
}

void Input::PushMouseButton(int button, bool down, Vector2 position)
{
    S().pushed.push_back({Pushed::Kind::Button, position, button, down});
}

void Input::PushScroll(Vector2 delta)
{
    S().pushed.push_back({Pushed::Kind::Scroll, delta});
}

void Input::PushTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    S().pushed.push_back({Pushed::Kind::Touch, position, fingerId, false, phase});
}

void Input::PushKey(KeyCode key, bool down)
{
    S().pushed.push_back({Pushed::Kind::Key, {}, static_cast<int>(key), down});
}

void Input::Reset()
{
    S() = InputState{};
}

} // namespace Engine
