#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// Hands out the templates of the game's shared popups. The first manager created is the one
/// registered; a later one removes its own object.
class PopupManager final : public Engine::ComponentBase<PopupManager>
{
public:
    /// The shared popups.
    enum class PopupUI
    {
        CommonReward = 0,
    };

    /// The registered manager, or null.
    static PopupManager* Instance() { return s_instance.Get(); }

    /// The template of `popupUI`, or null for a value without one.
    Engine::SceneObject* GetPopupUI(PopupUI popupUI) const;

    void Awake() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Template("_commonReward", &PopupManager::_commonReward);
    }

private:
    Engine::Ref<Engine::SceneObject> _commonReward;

    inline static Engine::Ref<PopupManager> s_instance;
};

} // namespace UI
