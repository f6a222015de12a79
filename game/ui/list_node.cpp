#include "game/ui/list_node.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <vector>

namespace UI
{

void ClearListNode(Engine::SceneObject& node)
{
    const std::vector<Engine::SceneObject*> children = node.Children();
    for (Engine::SceneObject* child : children)
    {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        Engine::Destroy(*child);
    }
}

} // namespace UI
