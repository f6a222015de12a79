#include "game/ui/label_fit.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"

namespace UI
{

std::vector<const Engine::Label*> FindOverflowingLabels(const Engine::SceneObject& root)
{
    std::vector<const Engine::Label*> overflowing;
    for (const Engine::Label* label : root.GetComponentsInChildren<Engine::Label>(true))
    {
        if (!label->FitsRect())
        {
            overflowing.push_back(label);
        }
    }
    return overflowing;
}

} // namespace UI
