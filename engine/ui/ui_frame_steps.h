#pragma once

namespace Engine
{

/// Frame-loop steps of input and UI: this frame's input (`Input::BeginFrame`) in the Initialization
/// phase, pointer routing (`EventSystem::Process`) at the start of the Update phase, before any
/// `Update` hook, and the layout pass (`RunUiLayout`) at the end of the PreLateUpdate phase, after the
/// `LateUpdate` hooks.
namespace UiFrameSteps
{
struct InputFrame
{
};
struct PointerRouting
{
};
struct Layout
{
};

/// Puts the three steps into the installed frame loop (again after each new engine host).
void Install();
} // namespace UiFrameSteps

} // namespace Engine
