#include "game/content/ui/ui_content_check.h"

#include "engine/ui/graphic.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_node_index.h"

#include <functional>
#include <set>

namespace Content
{
namespace
{

/// Calls `visit` with every tree of the content: the layer, each screen's node and each template.
void ForEachTree(const UiContent& content, const std::function<void(const UiNodeDef&)>& visit)
{
    visit(content.layer.node);
    for (const UiScreenDef& screen : content.screens)
    {
        visit(screen.node);
        for (const UiNodeDef& item : screen.templates)
        {
            visit(item);
        }
    }
}

std::set<std::string> LayerSlots(const UiNodeDef& layer)
{
    std::set<std::string> slots;
    const UiNodeIndex tree(layer);
    for (const UiNodeDef* node : tree.Nodes())
    {
        if (!node->slot.empty() && !slots.insert(node->slot).second)
        {
            node->source["slot"].Fail("names a slot that another node of the layer has");
        }
    }
    return slots;
}

std::set<std::string> TemplateNames(const UiContent& content)
{
    std::set<std::string> names;
    for (const UiScreenDef& screen : content.screens)
    {
        for (const UiNodeDef& item : screen.templates)
        {
            if (!names.insert(item.name).second)
            {
                item.source["name"].Fail("names a template that another screen file defines too");
            }
        }
    }
    return names;
}

void CheckPath(const UiNodeIndex& tree, const UiNodeDef& from, const std::string& path,
               const AssetValue& where, std::string_view key)
{
    if (!path.empty() && tree.Resolve(from, path) == nullptr)
    {
        where[key].Fail("names the node '" + path + "' from '" + from.name + "', and there is none");
    }
}

void CheckCalls(const std::vector<UiCallDef>& calls, const UiNodeDef& node, const UiNodeIndex& tree,
                const UiComponentTypes& types, UiComponentType::Argument widget)
{
    for (const UiCallDef& call : calls)
    {
        const UiComponentType* type = types.Find(call.component);
        if (type == nullptr)
        {
            call.source.Fail("calls a handler of " + call.component + ", which is no screen component type");
        }
        const UiNodeDef* target = CallTarget(call, node, tree, types);
        if (target == nullptr || !types.Carries(*target, type->Type()))
        {
            call.source.Fail("calls " + call.component + "." + call.handler + ", but " +
                             (call.target.empty() ? "neither '" + node.name + "' nor a node above it"
                                                  : "the node '" + call.target + "'") +
                             " carries a " + call.component);
        }
        type->CheckCall(call, widget);
    }
}

void CheckNode(const UiNodeDef& node, const UiNodeIndex& tree, const std::set<std::string>& templates,
               const UiComponentTypes& types)
{
    if (node.toggle)
    {
        const UiNodeDef* check = tree.Resolve(node, node.toggle->check);
        if (check == nullptr || !types.Carries(*check, typeid(Engine::Graphic)))
        {
            node.toggle->source["check"].Fail("must name a node with an image or label (the check mark)");
        }
        CheckCalls(node.toggle->onValueChanged, node, tree, types, UiComponentType::Argument::Bool);
    }
    if (node.slider)
    {
        CheckPath(tree, node, node.slider->fill, node.slider->source, "fill");
        CheckPath(tree, node, node.slider->handle, node.slider->source, "handle");
    }
    if (node.scroll)
    {
        CheckPath(tree, node, node.scroll->content, node.scroll->source, "content");
    }
    if (node.button)
    {
        CheckCalls(node.button->onClick, node, tree, types, UiComponentType::Argument::None);
    }
    for (const UiComponentDef& component : node.components)
    {
        const UiComponentType* type = types.Find(component.type);
        if (type == nullptr)
        {
            component.source["type"].Fail("names '" + component.type +
                                          "', which is no screen component type");
        }
        type->CheckFields(component, {tree, node, templates, types});
    }
}

} // namespace

const UiNodeDef* CallTarget(const UiCallDef& call, const UiNodeDef& from, const UiNodeIndex& tree,
                            const UiComponentTypes& types)
{
    if (!call.target.empty())
    {
        return tree.Resolve(from, call.target);
    }
    const UiComponentType* type = types.Find(call.component);
    if (type == nullptr)
    {
        return nullptr;
    }
    return tree.Nearest(from, [&](const UiNodeDef& node) { return types.Carries(node, type->Type()); });
}

void CheckUiContent(const UiContent& content, const UiComponentTypes& types)
{
    const std::set<std::string> slots = LayerSlots(content.layer.node);
    for (const UiScreenDef& screen : content.screens)
    {
        if (!slots.contains(screen.slot))
        {
            screen.source["slot"].Fail("names the slot '" + screen.slot + "', which the layer does not have");
        }
    }
    const std::set<std::string> templates = TemplateNames(content);
    ForEachTree(content,
                [&](const UiNodeDef& root)
                {
                    const UiNodeIndex tree(root);
                    for (const UiNodeDef* node : tree.Nodes())
                    {
                        if (!node->slot.empty() && &root != &content.layer.node)
                        {
                            node->source["slot"].Fail("gives a slot outside the layer file");
                        }
                        CheckNode(*node, tree, templates, types);
                    }
                });
}

} // namespace Content
