#include "game/content/ui/ui_layer_builder.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/content/ui/ui_node_builder.h"
#include "game/content/ui/ui_node_index.h"

#include <map>

namespace Content
{

Engine::SceneObject& BuildUiLayer(const UiContent& content, const UiComponentTypes& types)
{
    UiObjects objects;
    std::vector<const UiNodeDef*> trees;
    for (const UiScreenDef& screen : content.screens)
    {
        for (const UiNodeDef& item : screen.templates)
        {
            Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(item.name);
            root.SetActive(item.active);
            BuildUiNode(item, root, objects);
            Engine::Resources::Register(std::string(UI_TEMPLATE_FOLDER) + "/" + item.name, root);
            trees.push_back(&item);
        }
    }

    const UiNodeDef& layer = content.layer.node;
    Engine::SceneObject& root = Engine::SceneObject::Create(layer.name);
    root.SetActive(false);
    BuildUiNode(layer, root, objects);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution(content.referenceResolution);
    canvas.SetSortingOrder(content.layer.sortingOrder);
    trees.push_back(&layer);

    std::map<std::string, Engine::SceneObject*, std::less<>> slots;
    const UiNodeIndex tree(layer);
    for (const UiNodeDef* node : tree.Nodes())
    {
        if (!node->slot.empty())
        {
            slots[node->slot] = objects.at(node);
        }
    }
    for (const UiScreenDef& screen : content.screens)
    {
        Engine::SceneObject& made = Engine::SceneObject::Create(screen.node.name, slots.at(screen.slot));
        made.SetActive(screen.node.active);
        BuildUiNode(screen.node, made, objects);
        trees.push_back(&screen.node);
    }
    for (const UiNodeDef* tree : trees)
    {
        WireUiTree(*tree, objects, types);
    }
    return root;
}

void ActivateUiLayer(const UiContent& content, Engine::SceneObject& root)
{
    root.SetActive(content.layer.node.active);
}

} // namespace Content
