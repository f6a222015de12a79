#pragma once

#include <functional>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Dunmarrow::LowLevel
{

/// One step of the engine's frame loop, as the frame-loop tools see it: a type identity, a callback (may
/// be empty), two native hooks of the engine that the tools carry along unchanged, and ordered child
/// steps. The top level holds the engine's phases; a phase's children run in list order each frame.
struct PlayerLoopStep
{
    using NativeFunction = void (*)();
    using LoopCondition = bool (*)();

    std::optional<std::type_index> type;
    std::function<void()> update;
    NativeFunction nativeUpdate = nullptr;
    LoopCondition loopCondition = nullptr;
    std::vector<PlayerLoopStep> children;

    /// A step identified by the type `T` (usually an empty marker struct) with `update` as its callback.
    template <typename T> static PlayerLoopStep Of(std::function<void()> update = {})
    {
        PlayerLoopStep step;
        step.type = std::type_index(typeid(T));
        step.update = std::move(update);
        return step;
    }
};

/// Where a step goes among its siblings.
enum class PlayerLoopInsertionPosition : int32_t
{
    Front = 0,
    Back = 1,
};

} // namespace Dunmarrow::LowLevel
