#pragma once

#include "runtime/frame_loop_step.h"

#include <optional>
#include <typeindex>

namespace Dunmarrow::LowLevel
{

/// Where a step goes among its siblings: `Front` = 0, `Back` = 1.
using PlayerLoopInsertionPosition = Runtime::StepPosition;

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
    TryRegisterChildSystem(const Runtime::FrameLoopStep& system, std::optional<std::type_index> parentSystem,
                           PlayerLoopInsertionPosition position = PlayerLoopInsertionPosition::Front);

    /// As above, under the step whose type is `TParent` (a phase of `Runtime::FrameLoopPhases` or any
    /// step type).
    template <typename TParent>
    static bool
    TryRegisterChildSystem(const Runtime::FrameLoopStep& system,
                           PlayerLoopInsertionPosition position = PlayerLoopInsertionPosition::Front)
    {
        return TryRegisterChildSystem(system, std::type_index(typeid(TParent)), position);
    }

    /// Removes every step of type `systemType` anywhere in the tree, with its children, and installs the
    /// tree; false, with nothing installed, when there was none. An absent type fails with an
    /// argument-null error naming `systemType`.
    static bool UnregisterSystem(std::optional<std::type_index> systemType);
};

} // namespace Dunmarrow::LowLevel
