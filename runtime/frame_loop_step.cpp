#include "runtime/frame_loop_step.h"

#include <algorithm>

namespace Runtime
{

FrameLoopStep* FrameLoopStep::Find(std::type_index stepType)
{
    return const_cast<FrameLoopStep*>(std::as_const(*this).Find(stepType));
}

const FrameLoopStep* FrameLoopStep::Find(std::type_index stepType) const
{
    if (type == stepType)
    {
        return this;
    }
    for (const FrameLoopStep& child : children)
    {
        if (const FrameLoopStep* found = child.Find(stepType))
        {
            return found;
        }
    }
    return nullptr;
}

void FrameLoopStep::InsertChild(FrameLoopStep step, StepPosition position)
{
    const auto existing =
        step.type ? std::find_if(children.begin(), children.end(),
                                 [&step](const FrameLoopStep& child) { return child.type == step.type; })
                  : children.end();
    if (existing != children.end())
    {
        // Replacing and moving the existing child is one rotation: the children between its old place and
        // its new one shift by one, the rest keep their places.
        *existing = std::move(step);
        if (position == StepPosition::Front)
        {
            std::rotate(children.begin(), existing, existing + 1);
        }
        else
        {
            std::rotate(existing, existing + 1, children.end());
        }
        return;
    }
    children.insert(position == StepPosition::Front ? children.begin() : children.end(), std::move(step));
}

int FrameLoopStep::RemoveAll(std::type_index stepType)
{
    int removed = 0;
    std::erase_if(children,
                  [&](const FrameLoopStep& child)
                  {
                      const bool matches = child.type == stepType;
                      removed += matches ? 1 : 0;
                      return matches;
                  });
    for (FrameLoopStep& child : children)
    {
        removed += child.RemoveAll(stepType);
    }
    return removed;
}

} // namespace Runtime
