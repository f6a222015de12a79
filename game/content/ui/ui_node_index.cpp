#include "game/content/ui/ui_node_index.h"

namespace Content
{

UiNodeIndex::UiNodeIndex(const UiNodeDef& root)
{
    Add(root, nullptr);
}

void UiNodeIndex::Add(const UiNodeDef& node, const UiNodeDef* parent)
{
    _nodes.push_back(&node);
    _parents.emplace(&node, parent);
    for (const UiNodeDef& child : node.children)
    {
        Add(child, &node);
    }
}

const UiNodeDef* UiNodeIndex::Parent(const UiNodeDef& node) const
{
    const auto found = _parents.find(&node);
    return found != _parents.end() ? found->second : nullptr;
}

const UiNodeDef* UiNodeIndex::Resolve(const UiNodeDef& from, std::string_view path) const
{
    const UiNodeDef* node = &from;
    while (node != nullptr && !path.empty())
    {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step == "..")
        {
            node = Parent(*node);
        }
        else if (step != ".")
        {
            const UiNodeDef* child = nullptr;
            for (const UiNodeDef& candidate : node->children)
            {
                if (candidate.name == step)
                {
                    child = &candidate;
                    break;
                }
            }
            node = child;
        }
    }
    return node;
}

const UiNodeDef* UiNodeIndex::Nearest(const UiNodeDef& from,
                                      const std::function<bool(const UiNodeDef&)>& accepts) const
{
    for (const UiNodeDef* node = &from; node != nullptr; node = Parent(*node))
    {
        if (accepts(*node))
        {
            return node;
        }
    }
    return nullptr;
}

} // namespace Content
