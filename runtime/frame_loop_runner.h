#pragma once

#include "runtime/frame_loop_step.h"

#include <exception>
#include <functional>
#include <memory>
#include <typeindex>

namespace Runtime
{

/// An installed frame-loop tree and the one way to run it. `Current` hands out a copy; `SetCurrent`
/// installs a whole new tree, used from the next run on (a run in progress finishes with the tree it
/// began with, even when one of its steps installs another). Main thread only.
class FrameLoopRunner
{
public:
    /// Told of a step whose callback failed, with the failure; the run goes on with the next step.
    using FailureHandler = std::function<void(const FrameLoopStep& step, const std::exception_ptr& error)>;

    /// An empty `onFailure` fails with an argument-null error naming it.
    FrameLoopRunner(FrameLoopStep root, FailureHandler onFailure);

    /// A copy of the installed tree.
    FrameLoopStep Current() const { return *_root; }
    void SetCurrent(FrameLoopStep root);
    /// Puts `step` into the installed tree under the first step of type `parent` (depth first, in list
    /// order) as `FrameLoopStep::InsertChild` does; false, with the tree unchanged, when there is none.
    bool InsertStep(std::type_index parent, FrameLoopStep step, StepPosition position);
    /// Removes every step of type `stepType` from the installed tree; false, with nothing installed, when
    /// there is none.
    bool RemoveStep(std::type_index stepType);

    /// Runs the installed tree once, depth first in list order: each step's native hook, its callback
    /// (a failure goes to the failure handler), then its children; a step with a loop condition repeats
    /// while the condition holds. Native hooks and loop conditions are the loop's own and are not guarded.
    void Run() const;

private:
    void RunStep(const FrameLoopStep& step) const;
    void RunBody(const FrameLoopStep& step) const;

    std::shared_ptr<const FrameLoopStep> _root;
    FailureHandler _onFailure;
};

} // namespace Runtime
