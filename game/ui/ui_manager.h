#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class SceneObject;
}

namespace Core
{

/// The UI layer's owner: one for the life of the app.
class UIManager : public Engine::ComponentBase<UIManager, Singleton<UIManager>>
{
public:
    /// The UI layer's root node (set-up; no operation reads it).
    Engine::Ref<Engine::SceneObject> nodeUI;

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("nodeUI", &UIManager::nodeUI);
    }
};

} // namespace Core
