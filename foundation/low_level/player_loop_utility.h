#pragma once

#include "foundation/low_level/player_loop_step.h"

#include <optional>
#include <typeindex>

namespace Dunmarrow::LowLevel
{

/// Inserts steps into and removes them from the installed frame loop of `PlayerLoopHost::Current()`.
class PlayerLoopUtility
{
public:
    PlayerLoopUtility() = delete;

    /// Puts a copy of `system` under the first step whose type is `parentSystem` (depth first, in list
    /// order) and installs the tree; a child of the same type is replaced and moved to the front or back
    /// instead of being added twice. False, with the tree unchanged, when no step has that type. An absent
    /// parent type fails with an argument-null error naming `parentSystem`; a step without a type with
    /// the argument error "Child system type can't be null.".
    static bool
    TryRegisterChildSystem(const PlayerLoopStep& system, std::optional<std::type_index> parentSystem,
                           PlayerLoopInsertionPosition position = PlayerLoopInsertionPosition::Front);

    /// As above, under the step whose type is `TParent`.
    template <typename TParent>
    static bool
    TryRegisterChildSystem(const PlayerLoopStep& system,
                           PlayerLoopInsertionPosition position = PlayerLoopInsertionPosition::Front)
    {
        return TryRegisterChildSystem(system, std::type_index(typeid(TParent)), position);
    }

    /// Removes every step of type `systemType` anywhere in the tree, with its children, and installs the
    /// tree; false, with nothing installed, when there was none. An absent type fails with an
    /// argument-null error naming `systemType`.
    static bool UnregisterSystem(std::optional<std::type_index> systemType);

private:
    static void InsertChildSystem(PlayerLoopStep& parent, const PlayerLoopStep& system,
                                  PlayerLoopInsertionPosition position);
    static int UnregisterPlayerLoop(PlayerLoopStep& step, std::type_index systemType);
};

} // namespace Dunmarrow::LowLevel
