#include "foundation/low_level/standalone_player_loop_host.h"

#include "runtime/errors.h"

#include <cstdio>
#include <string>

namespace Dunmarrow::LowLevel
{
namespace
{

void WriteLine(const char* type, std::string_view message)
{
    std::fprintf(stderr, "[%s] %.*s\n", type, static_cast<int>(message.size()), message.data());
}

} // namespace

StandalonePlayerLoopHost::StandalonePlayerLoopHost()
{
    using namespace StandalonePhases;
    PlayerLoopStep root;
    root.children = {PlayerLoopStep::Of<Initialization>(), PlayerLoopStep::Of<EarlyUpdate>(),
                     PlayerLoopStep::Of<FixedUpdate>(),    PlayerLoopStep::Of<PreUpdate>(),
                     PlayerLoopStep::Of<Update>(),         PlayerLoopStep::Of<PreLateUpdate>(),
                     PlayerLoopStep::Of<PostLateUpdate>()};
    _root = std::make_shared<const PlayerLoopStep>(std::move(root));
}

void StandalonePlayerLoopHost::SetPlayerLoop(PlayerLoopStep root)
{
    _root = std::make_shared<const PlayerLoopStep>(std::move(root));
}

std::type_index StandalonePlayerLoopHost::PhaseType(PlayerLoopPhase phase) const
{
    using namespace StandalonePhases;
    switch (phase)
    {
    case PlayerLoopPhase::Initialization:
        return typeid(Initialization);
    case PlayerLoopPhase::EarlyUpdate:
        return typeid(EarlyUpdate);
    case PlayerLoopPhase::FixedUpdate:
        return typeid(FixedUpdate);
    case PlayerLoopPhase::PreUpdate:
        return typeid(PreUpdate);
    case PlayerLoopPhase::Update:
        return typeid(Update);
    case PlayerLoopPhase::PreLateUpdate:
        return typeid(PreLateUpdate);
    case PlayerLoopPhase::PostLateUpdate:
        break;
    }
    return typeid(PostLateUpdate);
}

double StandalonePlayerLoopHost::RealtimeSinceStartup() const
{
    if (_realtime)
    {
        return *_realtime;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double StandalonePlayerLoopHost::Time() const
{
    return _time ? *_time : RealtimeSinceStartup();
}

void StandalonePlayerLoopHost::LogWarning(std::string_view message)
{
    WriteLine("Warning", message);
}

void StandalonePlayerLoopHost::LogError(std::string_view message)
{
    WriteLine("Error", message);
}

void StandalonePlayerLoopHost::LogException(const std::exception_ptr& error)
{
    WriteLine("Exception", Runtime::DescribeException(error));
}

void StandalonePlayerLoopHost::RunFrame()
{
    // Holding the tree keeps it alive when a step installs a new one during the frame.
    const std::shared_ptr<const PlayerLoopStep> root = _root;
    const std::function<void(const PlayerLoopStep&)> run = [&](const PlayerLoopStep& step)
    {
        do
        {
            if (step.loopCondition != nullptr && !step.loopCondition())
            {
                return;
            }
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
                    LogException(std::current_exception());
                }
            }
            for (const PlayerLoopStep& child : step.children)
            {
                run(child);
            }
        } while (step.loopCondition != nullptr);
    };
    run(*root);
}

} // namespace Dunmarrow::LowLevel
