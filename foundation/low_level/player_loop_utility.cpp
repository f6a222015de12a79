#include "foundation/low_level/player_loop_utility.h"

#include "foundation/low_level/player_loop_host.h"
#include "runtime/errors.h"

namespace Dunmarrow::LowLevel
{

bool PlayerLoopUtility::TryRegisterChildSystem(const Runtime::FrameLoopStep& system,
                                               std::optional<std::type_index> parentSystem,
                                               PlayerLoopInsertionPosition position)
{
    if (!parentSystem)
    {
        throw Runtime::ArgumentNullException("parentSystem");
    }
    if (!system.type)
    {
        throw Runtime::ArgumentException("Child system type can't be null.", "system");
    }
    IPlayerLoopHost& host = PlayerLoopHost::Current();
    Runtime::FrameLoopStep root = host.GetCurrentPlayerLoop();
    Runtime::FrameLoopStep* parent = root.Find(*parentSystem);
    if (parent == nullptr)
    {
        return false;
    }
    parent->InsertChild(system, position);
    host.SetPlayerLoop(std::move(root));
    return true;
}

bool PlayerLoopUtility::UnregisterSystem(std::optional<std::type_index> systemType)
{
    if (!systemType)
    {
        throw Runtime::ArgumentNullException("systemType");
    }
    IPlayerLoopHost& host = PlayerLoopHost::Current();
    Runtime::FrameLoopStep root = host.GetCurrentPlayerLoop();
    if (root.RemoveAll(*systemType) == 0)
    {
        return false;
    }
    host.SetPlayerLoop(std::move(root));
    return true;
}

} // namespace Dunmarrow::LowLevel
