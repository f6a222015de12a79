#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Runtime
{

/// Where a step goes among its siblings.
enum class StepPosition : int32_t
{
    Front = 0,
    Back = 1,
};

/// One step of the frame loop: a type identity, a callback (may be empty), two native hooks that tools
/// carry along unchanged, and ordered child steps. The top level holds the phases; a step's children run
/// in list order after its own hook and callback. A step with a loop condition runs its hook, callback
/// and children again and again while the condition holds (the fixed-update phase); any other step runs
/// once per frame.
struct FrameLoopStep
{
    using NativeFunction = void (*)();
    using LoopCondition = bool (*)();

    std::optional<std::type_index> type;
    std::function<void()> update;
    NativeFunction nativeUpdate = nullptr;
    LoopCondition loopCondition = nullptr;
    std::vector<FrameLoopStep> children;

    /// A step identified by the type `T` (usually an empty tag struct) with `update` as its callback.
    template <class T> static FrameLoopStep Of(std::function<void()> update = {})
    {
        FrameLoopStep step;
        step.type = std::type_index(typeid(T));
        step.update = std::move(update);
        return step;
    }

    /// The first step of this type in this subtree, depth first in list order (this step included), or
    /// null.
    FrameLoopStep* Find(std::type_index stepType);
    const FrameLoopStep* Find(std::type_index stepType) const;

    /// Puts `step` among the children. A child of the same type is replaced by it and moved to the front
    /// or the back, the children between its old place and the new one shifting by one; otherwise `step`
    /// is added first or last. A step without type never replaces another.
    void InsertChild(FrameLoopStep step, StepPosition position);

    /// Removes every step of type `stepType` below this one, with its children; the others keep their
    /// order. Returns how many were removed.
    int RemoveAll(std::type_index stepType);
};

} // namespace Runtime
