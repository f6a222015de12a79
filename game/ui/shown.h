#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace UI
{

/// Shows (activates) or hides (deactivates) the object of a screen's handle, such as its `root`;
/// nothing when the handle is empty.
inline void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

} // namespace UI
