#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Engine
{

/// One step of the frame loop: a type identity, a callback, native functions that tools carry along
/// unchanged, and ordered child steps. A step with a loop condition runs its callback and children
/// again and again while the condition says so (the fixed-update phase); otherwise once per frame.
struct FrameLoopStep
{
    using NativeFunction = void (*)();
    using LoopCondition = bool (*)();

    std::optional<std::type_index> type;
    std::function<void()> update;
    NativeFunction nativeUpdate = nullptr;
    LoopCondition loopCondition = nullptr;
    std::vector<FrameLoopStep> children;

    /// A step of type `T` (usually an empty tag struct) with `update` as its callback.
    template <class T> static FrameLoopStep Of(std::function<void()> update = {})
    {
        FrameLoopStep step;
        step.type = std::type_index(typeid(T));
        step.update = std::move(update);
        return step;
    }
    /// The first step of this type in this subtree, depth first in list order (this step included).
    FrameLoopStep* Find(std::type_index stepType);
};

/// Type identities of the engine's phases and of its own steps.
namespace FrameLoopPhases
{
struct Initialization
{
};
struct EarlyUpdate
{
};
struct FixedUpdate
{
};
struct PreUpdate
{
};
struct Update
{
};
struct PreLateUpdate
{
};
struct PostLateUpdate
{
};
} // namespace FrameLoopPhases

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

/// Where a step goes among its new siblings.
enum class StepPosition
{
    Front,
    Back,
};

/// The frame loop as a tree of phases with ordered, replaceable step lists. `Current` hands out a copy;
/// `SetCurrent` installs a whole new tree, used from the next frame on (a frame that is running finishes
/// with the tree it began with).
class FrameLoop
{
public:
    /// The engine's own tree: the root (no type) whose children are the phases above.
    static FrameLoopStep Default();
    /// A copy of the installed tree.
    static FrameLoopStep Current();
    static void SetCurrent(FrameLoopStep root);
    /// Puts `step` into the installed tree under the first step of type `parent` (replacing a child of
    /// the same type); false when there is no such parent.
    static bool InsertStep(std::type_index parent, FrameLoopStep step,
                           StepPosition position = StepPosition::Back);
    /// Runs the installed tree once.
    static void Run();

private:
    static std::shared_ptr<const FrameLoopStep>& Installed();
};

} // namespace Engine
