#pragma once

#include "game/content/ui/ui_defs.h"

namespace Engine
{
class SceneObject;
}

namespace Content
{

class UiComponentTypes;

/// Builds the screens of `content`: every screen file's templates, registered under
/// "Prefabs/UI/<name>"; then the layer (a canvas at the reference resolution) with each screen in its
/// slot, in the order of the index. The layer's root is returned inactive, so that the screens' hooks
/// run only when the caller activates it (see `ActivateUiLayer`), once the rest of the scene exists.
Engine::SceneObject& BuildUiLayer(const UiContent& content, const UiComponentTypes& types);

/// Activates the layer root as its definition says (its creation hooks run now).
void ActivateUiLayer(const UiContent& content, Engine::SceneObject& root);

} // namespace Content
