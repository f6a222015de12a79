#pragma once

namespace Engine
{
class Component;
}

namespace UI
{

/// The name of the child that holds everything a screen draws (see the screen files).
inline constexpr const char* SCREEN_ROOT_NAME = "Root";

/// Activates or deactivates the root child of the object that carries `screen`: the showing and
/// hiding of a screen that does not keep a root of its own yet. Nothing for an object without one.
void ShowScreenRoot(Engine::Component& screen, bool shown);

} // namespace UI
