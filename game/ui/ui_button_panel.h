#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// The bottom navigation bar.
class UIButtonPanel : public Engine::ComponentBase<UIButtonPanel, Core::Singleton<UIButtonPanel>>
{
public:
    /// Covers the bar while a battle runs.
    Engine::Ref<Engine::SceneObject> mask;
};

} // namespace UI
