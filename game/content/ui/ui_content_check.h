#pragma once

#include "game/content/ui/ui_defs.h"

namespace Content
{

class UiComponentTypes;
class UiNodeIndex;

/// Checks what reading each file on its own cannot: slots, template names, component types and their
/// fields, and the paths and handler calls of widgets (see `LoadUiContent`). Throws `AssetError`.
void CheckUiContent(const UiContent& content, const UiComponentTypes& types);

/// The node a handler call goes to: the one at the call's target, or else `from` or the nearest node
/// above it that carries the called component's type; null when there is none.
const UiNodeDef* CallTarget(const UiCallDef& call, const UiNodeDef& from, const UiNodeIndex& tree,
                            const UiComponentTypes& types);

} // namespace Content
