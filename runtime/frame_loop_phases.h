#pragma once

#include "runtime/frame_loop_step.h"

namespace Runtime
{

/// Type identities of the frame loop's phases, in the order they run. The engine, the frame-loop tools
/// and their stand-alone loop all name the phases by these types.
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

/// A root without type whose children are the phases above, in order, each without steps.
FrameLoopStep PhaseTree();

} // namespace Runtime
