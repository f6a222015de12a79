#pragma once

#include "game/content/ui/ui_defs.h"

#include <unordered_map>

namespace Engine
{
class SceneObject;
}

namespace Content
{

class UiComponentTypes;

/// The objects made for the nodes of the trees built so far.
using UiObjects = std::unordered_map<const UiNodeDef*, Engine::SceneObject*>;

/// Makes `object` the node `def` (its rectangle and widgets) and builds its children under it (each
/// with its active flag), recording each node's object in `objects`. `object`'s own active flag is
/// the caller's: build under an inactive object, so that no hook runs before the tree is complete. The game
/// components and every reference between nodes come later (`WireUiTree`), once the whole tree exists.
void BuildUiNode(const UiNodeDef& def, Engine::SceneObject& object, UiObjects& objects);

/// Connects what the built tree of `root` refers to: toggles' check marks, sliders' fill and handle,
/// scroll views' content; then adds the nodes' game components, applies their set-up fields and
/// makes the widgets call their handlers.
void WireUiTree(const UiNodeDef& root, const UiObjects& objects, const UiComponentTypes& types);

} // namespace Content
