#pragma once

#include "runtime/frame_loop_phases.h"
#include "runtime/frame_loop_step.h"

#include <typeindex>

namespace Engine
{

/// Type identities of the engine's own steps, by the phase (`Runtime::FrameLoopPhases`) they run in.
namespace FrameLoopSteps
{
/// Initialization: nothing of the engine's own; tools add theirs here.
/// EarlyUpdate: runs the main-thread dispatcher of the runtime library.
struct DispatcherPump
{
};
/// FixedUpdate (loops once per fixed step): `Start` of new components, then `FixedUpdate` hooks;
/// physics adds its step after these.
struct FixedStarts
{
};
struct FixedBehaviourUpdate
{
};
/// Update: `Start` of new components, then `Update` hooks, then timed routines and scheduled calls.
struct Starts
{
};
struct BehaviourUpdate
{
};
struct Routines
{
};
/// PreLateUpdate: `LateUpdate` hooks.
struct BehaviourLateUpdate
{
};
/// PostLateUpdate: deferred destruction, last.
struct EndOfFrame
{
};
} // namespace FrameLoopSteps

/// The engine's frame loop, one per process: the phases of `Runtime::FrameLoopPhases` with ordered,
/// replaceable step lists, run by a `Runtime::FrameLoopRunner`. `Current` hands out a copy; `SetCurrent`
/// installs a whole new tree, used from the next frame on (a frame that is running finishes with the tree
/// it began with). A failing step callback is written to the engine's log and the frame goes on.
class FrameLoop
{
public:
    FrameLoop() = delete;

    /// The engine's own tree: the root (no type) whose children are the phases, with the steps above.
    static Runtime::FrameLoopStep Default();
    /// A copy of the installed tree.
    static Runtime::FrameLoopStep Current();
    static void SetCurrent(Runtime::FrameLoopStep root);
    /// Puts `step` into the installed tree under the first step of type `parent`, replacing and moving a
    /// child of the same type; false when there is no such parent.
    static bool InsertStep(std::type_index parent, Runtime::FrameLoopStep step,
                           Runtime::StepPosition position = Runtime::StepPosition::Back);
    /// Takes every step of type `stepType` out of the installed tree; false when there is none.
    static bool RemoveStep(std::type_index stepType);
    /// Runs the installed tree once.
    static void Run();
};

} // namespace Engine
