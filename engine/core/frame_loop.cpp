#include "engine/core/frame_loop.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "runtime/frame_loop_runner.h"
#include "runtime/main_thread_dispatcher.h"

#include <string>

namespace Engine
{
namespace
{
using Runtime::FrameLoopStep;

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

/// Adds the engine's `steps` to the phase `TPhase` of `root`, in order.
template <class TPhase> void AddSteps(FrameLoopStep& root, std::initializer_list<FrameLoopStep> steps)
{
    FrameLoopStep& phase = *root.Find(typeid(TPhase));
    phase.children.insert(phase.children.end(), steps);
}

Runtime::FrameLoopRunner& Installed()
{
    static Runtime::FrameLoopRunner s_runner(
        FrameLoop::Default(),
        [](const FrameLoopStep& step, const std::exception_ptr& error) {
            Log::Exception(error, std::string("Frame step ") + (step.type ? step.type->name() : "(no type)"));
        });
    return s_runner;
}
} // namespace

FrameLoopStep FrameLoop::Default()
{
    using namespace Runtime::FrameLoopPhases;
    using namespace FrameLoopSteps;
    FrameLoopStep root = Runtime::PhaseTree();
    AddSteps<EarlyUpdate>(root, {NativeStep<DispatcherPump>(&PumpDispatcher)});
    root.Find(typeid(FixedUpdate))->loopCondition = &Time::NextFixedStep;
    AddSteps<FixedUpdate>(
        root, {NativeStep<FixedStarts>(&RunStarts), NativeStep<FixedBehaviourUpdate>(&RunFixedUpdates)});
    AddSteps<Update>(root, {NativeStep<Starts>(&RunStarts), NativeStep<BehaviourUpdate>(&RunUpdates),
                            NativeStep<FrameLoopSteps::Routines>(&RunRoutines)});
    AddSteps<PreLateUpdate>(root, {NativeStep<BehaviourLateUpdate>(&RunLateUpdates)});
    AddSteps<PostLateUpdate>(root, {NativeStep<EndOfFrame>(&RunEndOfFrame)});
    return root;
}

FrameLoopStep FrameLoop::Current()
{
    return Installed().Current();
}

void FrameLoop::SetCurrent(FrameLoopStep root)
{
    Installed().SetCurrent(std::move(root));
}

bool FrameLoop::InsertStep(std::type_index parent, FrameLoopStep step, Runtime::StepPosition position)
{
    return Installed().InsertStep(parent, std::move(step), position);
}

bool FrameLoop::RemoveStep(std::type_index stepType)
{
    return Installed().RemoveStep(stepType);
}

void FrameLoop::Run()
{
    Installed().Run();
}

} // namespace Engine
