#include "foundation/low_level/player_loop_utility.h"

#include "foundation/low_level/player_loop_host.h"
#include "runtime/errors.h"

#include <algorithm>

namespace Dunmarrow::LowLevel
{
namespace
{

PlayerLoopStep* FindFirst(PlayerLoopStep& step, std::type_index type)
{
    if (step.type == type)
    {
        return &step;
    }
    for (PlayerLoopStep& child : step.children)
    {
        if (PlayerLoopStep* found = FindFirst(child, type))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool PlayerLoopUtility::TryRegisterChildSystem(const PlayerLoopStep& system,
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
    PlayerLoopStep root = host.GetCurrentPlayerLoop();
    PlayerLoopStep* parent = FindFirst(root, *parentSystem);
    if (parent == nullptr)
    {
        return false;
    }
    InsertChildSystem(*parent, system, position);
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
    PlayerLoopStep root = host.GetCurrentPlayerLoop();
    if (UnregisterPlayerLoop(root, *systemType) == 0)
    {
        return false;
    }
    host.SetPlayerLoop(std::move(root));
    return true;
}

void PlayerLoopUtility::InsertChildSystem(PlayerLoopStep& parent, const PlayerLoopStep& system,
                                          PlayerLoopInsertionPosition position)
{
    auto& children = parent.children;
    const auto existing =
        std::find_if(children.begin(), children.end(),
                     [&system](const PlayerLoopStep& child) { return child.type == system.type; });
    if (existing != children.end())
    {
        // Replacing and moving the existing child is one rotation: the children between its old place and
        // its new one shift by one, the rest keep their places.
        *existing = system;
        if (position == PlayerLoopInsertionPosition::Front)
        {
            std::rotate(children.begin(), existing, existing + 1);
        }
        else
        {
            std::rotate(existing, existing + 1, children.end());
        }
        return;
    }
    children.insert(position == PlayerLoopInsertionPosition::Front ? children.begin() : children.end(),
                    system);
}

int PlayerLoopUtility::UnregisterPlayerLoop(PlayerLoopStep& step, std::type_index systemType)
{
    int removed = 0;
    std::erase_if(step.children,
                  [&](const PlayerLoopStep& child)
                  {
                      const bool matches = child.type == systemType;
                      removed += matches ? 1 : 0;
                      return matches;
                  });
    for (PlayerLoopStep& child : step.children)
    {
        removed += UnregisterPlayerLoop(child, systemType);
    }
    return removed;
}

} // namespace Dunmarrow::LowLevel
