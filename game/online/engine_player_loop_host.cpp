#include "game/online/engine_player_loop_host.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "runtime/errors.h"

#include <utility>

namespace ProjectTarn::Corvex
{
namespace
{

using Dunmarrow::LowLevel::PlayerLoopPhase;
using Dunmarrow::LowLevel::PlayerLoopStep;

/// The two step types have the same fields; `step` is a copy nobody needs afterwards, so its callbacks
/// are moved rather than copied.
template <typename To, typename From> To MoveStep(From& step)
{
    To converted;
    converted.type = step.type;
    converted.update = std::move(step.update);
    converted.nativeUpdate = step.nativeUpdate;
    converted.loopCondition = step.loopCondition;
    converted.children.reserve(step.children.size());
    for (From& child : step.children)
    {
        converted.children.push_back(MoveStep<To>(child));
    }
    return converted;
}

} // namespace

PlayerLoopStep EnginePlayerLoopHost::GetCurrentPlayerLoop() const
{
    Engine::FrameLoopStep root = Engine::FrameLoop::Current();
    return MoveStep<PlayerLoopStep>(root);
}

void EnginePlayerLoopHost::SetPlayerLoop(PlayerLoopStep root)
{
    Engine::FrameLoop::SetCurrent(MoveStep<Engine::FrameLoopStep>(root));
}

std::type_index EnginePlayerLoopHost::PhaseType(PlayerLoopPhase phase) const
{
    namespace Phases = Engine::FrameLoopPhases;
    switch (phase)
    {
    case PlayerLoopPhase::Initialization:
        return typeid(Phases::Initialization);
    case PlayerLoopPhase::EarlyUpdate:
        return typeid(Phases::EarlyUpdate);
    case PlayerLoopPhase::FixedUpdate:
        return typeid(Phases::FixedUpdate);
    case PlayerLoopPhase::PreUpdate:
        return typeid(Phases::PreUpdate);
    case PlayerLoopPhase::Update:
        return typeid(Phases::Update);
    case PlayerLoopPhase::PreLateUpdate:
        return typeid(Phases::PreLateUpdate);
    case PlayerLoopPhase::PostLateUpdate:
        break;
    }
    return typeid(Phases::PostLateUpdate);
}

double EnginePlayerLoopHost::RealtimeSinceStartup() const
{
    return Engine::Time::RealtimeSinceStartup();
}

double EnginePlayerLoopHost::Time() const
{
    return Engine::Time::CurrentTime();
}

void EnginePlayerLoopHost::LogWarning(std::string_view message)
{
    Engine::Log::Warning(message);
}

void EnginePlayerLoopHost::LogError(std::string_view message)
{
    Engine::Log::Error(message);
}

void EnginePlayerLoopHost::LogException(const std::exception_ptr& error)
{
    Engine::Log::Write(Engine::LogType::Exception, Runtime::DescribeException(error));
}

} // namespace ProjectTarn::Corvex
