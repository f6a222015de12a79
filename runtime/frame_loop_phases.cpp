#include "runtime/frame_loop_phases.h"

namespace Runtime
{

FrameLoopStep PhaseTree()
{
    using namespace FrameLoopPhases;
    FrameLoopStep root;
    root.children = {FrameLoopStep::Of<Initialization>(), FrameLoopStep::Of<EarlyUpdate>(),
                     FrameLoopStep::Of<FixedUpdate>(),    FrameLoopStep::Of<PreUpdate>(),
                     FrameLoopStep::Of<Update>(),         FrameLoopStep::Of<PreLateUpdate>(),
                     FrameLoopStep::Of<PostLateUpdate>()};
    return root;
}

} // namespace Runtime
