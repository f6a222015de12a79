#include "runtime/frame_loop_runner.h"

#include "runtime/errors.h"

#include <utility>

namespace Runtime
{

FrameLoopRunner::FrameLoopRunner(FrameLoopStep root, FailureHandler onFailure)
    : _root(std::make_shared<const FrameLoopStep>(std::move(root))), _onFailure(std::move(onFailure))
{
    if (!_onFailure)
    {
        throw ArgumentNullException("onFailure");
    }
}

void FrameLoopRunner::SetCurrent(FrameLoopStep root)
{
    _root = std::make_shared<const FrameLoopStep>(std::move(root));
}

bool FrameLoopRunner::InsertStep(std::type_index parent, FrameLoopStep step, StepPosition position)
{
    FrameLoopStep root = Current();
    FrameLoopStep* target = root.Find(parent);
    if (target == nullptr)
    {
        return false;
    }
    target->InsertChild(std::move(step), position);
    SetCurrent(std::move(root));
    return true;
}

bool FrameLoopRunner::RemoveStep(std::type_index stepType)
{
    FrameLoopStep root = Current();
    if (root.RemoveAll(stepType) == 0)
    {
        return false;
    }
    SetCurrent(std::move(root));
    return true;
}

void FrameLoopRunner::Run() const
{
    // Holding the tree keeps it alive when a step installs a new one.
    const std::shared_ptr<const FrameLoopStep> root = _root;
    RunStep(*root);
}

void FrameLoopRunner::RunStep(const FrameLoopStep& step) const
{
    if (step.loopCondition == nullptr)
    {
        RunBody(step);
        return;
    }
    while (step.loopCondition())
    {
        RunBody(step);
    }
}

void FrameLoopRunner::RunBody(const FrameLoopStep& step) const
{
    if (step.nativeUpdate != nullptr)
    {
        step.nativeUpdate();
    }
    if (step.update)
    {
        try
        {
            step.update();
        }
        catch (...)
        {
            _onFailure(step, std::current_exception());
        }
    }
    for (const FrameLoopStep& child : step.children)
    {
        RunStep(child);
    }
}

} // namespace Runtime
