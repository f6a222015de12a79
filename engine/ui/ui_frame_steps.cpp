#include "engine/ui/ui_frame_steps.h"

#include "engine/core/frame_loop.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_layout.h"

namespace Engine::UiFrameSteps
{

void Install()
{
    using Runtime::FrameLoopStep;
    using Runtime::StepPosition;
    namespace Phases = Runtime::FrameLoopPhases;
    FrameLoop::InsertStep(typeid(Phases::Initialization), FrameLoopStep::Of<InputFrame>(&Input::BeginFrame),
                          StepPosition::Front);
    FrameLoop::InsertStep(typeid(Phases::Update), FrameLoopStep::Of<PointerRouting>(&EventSystem::Process),
                          StepPosition::Front);
    FrameLoop::InsertStep(typeid(Phases::PreLateUpdate), FrameLoopStep::Of<Layout>(&RunUiLayout),
                          StepPosition::Back);
}

} // namespace Engine::UiFrameSteps
