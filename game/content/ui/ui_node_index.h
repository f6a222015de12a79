#pragma once

#include "game/content/ui/ui_defs.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Content
{

/// The nodes of one tree of a screen file (its node, or one of its templates), with their parents,
/// for finding the nodes that paths name. Keep the tree unchanged while the index is used.
class UiNodeIndex
{
public:
    explicit UiNodeIndex(const UiNodeDef& root);

    const UiNodeDef& Root() const { return *_nodes.front(); }
    /// Every node of the tree, each before its children.
    const std::vector<const UiNodeDef*>& Nodes() const { return _nodes; }
    const UiNodeDef* Parent(const UiNodeDef& node) const;

    /// The node that `path` names from `from` ("Title", "Panel/Start/Text", "." for `from` itself,
    /// ".." for its parent), or null.
    const UiNodeDef* Resolve(const UiNodeDef& from, std::string_view path) const;
    /// `from` or the nearest node above it for which `accepts` holds, or null.
    const UiNodeDef* Nearest(const UiNodeDef& from,
                             const std::function<bool(const UiNodeDef&)>& accepts) const;

private:
    void Add(const UiNodeDef& node, const UiNodeDef* parent);

    std::vector<const UiNodeDef*> _nodes;
    std::unordered_map<const UiNodeDef*, const UiNodeDef*> _parents;
};

} // namespace Content
