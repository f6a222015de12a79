#include "engine/core/frame_loop.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "runtime/main_thread_dispatcher.h"

#include <algorithm>

namespace Engine
{
namespace
{
void RunStep(const FrameLoopStep& step);

void RunBody(const FrameLoopStep& step)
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
            Log::Exception(std::current_exception(),
                           std::string("Frame step ") + (step.type ? step.type->name() : "(no type)"));
        }
    }
    for (const FrameLoopStep& child : step.children)
    {
        RunStep(child);
    }
}

void RunStep(const FrameLoopStep& step)
{
    if (step.loopCondition != nullptr)
    {
        while (step.loopCondition())
        {
            RunBody(step);
        }
        return;
    }
    RunBody(step);
}

void PumpDispatcher()
{
    Runtime::MainThreadDispatcher::Instance().Pump();
}
void RunStarts()
{
    Scene::Current().RunPendingStarts();
}
void RunFixedUpdates()
{
    Scene::Current().RunFixedUpdates();
}
void RunUpdates()
{
    Scene::Current().RunUpdates();
}
void RunRoutines()
{
    Scene::Current().RunRoutines();
}
void RunLateUpdates()
{
    Scene::Current().RunLateUpdates();
}
void RunEndOfFrame()
{
    Scene::Current().RunEndOfFrame();
}

template <class T> FrameLoopStep NativeStep(FrameLoopStep::NativeFunction function)
{
    FrameLoopStep step = FrameLoopStep::Of<T>();
    step.nativeUpdate = function;
    return step;
}
} // namespace

FrameLoopStep* FrameLoopStep::Find(std::type_index stepType)
{
    if (type == stepType)
    {
        return this;
    }
    for (FrameLoopStep& child : children)
    {
        if (FrameLoopStep* found = child.Find(stepType))
        {
            return found;
        }
    }
    return nullptr;
}

FrameLoopStep FrameLoop::Default()
{
    using namespace FrameLoopPhases;
    using namespace FrameLoopSteps;
    FrameLoopStep root;
    root.children.push_back(FrameLoopStep::Of<Initialization>());

    FrameLoopStep early = FrameLoopStep::Of<EarlyUpdate>();
    early.children.push_back(NativeStep<DispatcherPump>(&PumpDispatcher));
    root.children.push_back(std::move(early));

    FrameLoopStep fixed = FrameLoopStep::Of<FixedUpdate>();
    fixed.loopCondition = &Time::NextFixedStep;
    fixed.children.push_back(NativeStep<FixedStarts>(&RunStarts));
    fixed.children.push_back(NativeStep<FixedBehaviourUpdate>(&RunFixedUpdates));
    root.children.push_back(std::move(fixed));

    root.children.push_back(FrameLoopStep::Of<PreUpdate>());

    FrameLoopStep update = FrameLoopStep::Of<FrameLoopPhases::Update>();
    update.children.push_back(NativeStep<Starts>(&RunStarts));
    update.children.push_back(NativeStep<BehaviourUpdate>(&RunUpdates));
    update.children.push_back(NativeStep<FrameLoopSteps::Routines>(&RunRoutines));
    root.children.push_back(std::move(update));

    FrameLoopStep late = FrameLoopStep::Of<PreLateUpdate>();
    late.children.push_back(NativeStep<BehaviourLateUpdate>(&RunLateUpdates));
    root.children.push_back(std::move(late));

    FrameLoopStep post = FrameLoopStep::Of<PostLateUpdate>();
    post.children.push_back(NativeStep<EndOfFrame>(&RunEndOfFrame));
    root.children.push_back(std::move(post));
    return root;
}

std::shared_ptr<const FrameLoopStep>& FrameLoop::Installed()
{
    static std::shared_ptr<const FrameLoopStep> installed = std::make_shared<const FrameLoopStep>(Default());
    return installed;
}

FrameLoopStep FrameLoop::Current()
{
    return *Installed();
}

void FrameLoop::SetCurrent(FrameLoopStep root)
{
    Installed() = std::make_shared<const FrameLoopStep>(std::move(root));
}

bool FrameLoop::InsertStep(std::type_index parent, FrameLoopStep step, StepPosition position)
{
    FrameLoopStep root = Current();
    FrameLoopStep* target = root.Find(parent);
    if (target == nullptr)
    {
        return false;
    }
    auto& children = target->children;
    if (step.type)
    {
        std::erase_if(children, [&step](const FrameLoopStep& child) { return child.type == step.type; });
    }
    if (position == StepPosition::Front)
    {
        children.insert(children.begin(), std::move(step));
    }
    else
    {
        children.push_back(std::move(step));
    }
    SetCurrent(std::move(root));
    return true;
}

void FrameLoop::Run()
{
    // Holding the tree keeps it alive when a step installs a new one.
    const std::shared_ptr<const FrameLoopStep> tree = Installed();
    RunStep(*tree);
}

} // namespace Engine
