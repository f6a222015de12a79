#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace Engine
{

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent())
    {
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>())
        {
            if (group->Enabled() && !group->Interactable())
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace Engine
