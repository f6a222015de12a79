#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <string>

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// Short notices over everything: each is a copy of the toast template, which removes itself.
class ToastManager : public Engine::ComponentBase<ToastManager, Core::Singleton<ToastManager>>
{
public:
    /// Parent of the toasts shown; a newer toast draws over the older ones.
    Engine::Ref<Engine::SceneObject> nodeToast;
    /// The toast template; carries a `ToastConfig`.
    Engine::Ref<Engine::SceneObject> toastPrefab;

    /// Shows a notice with the given (already translated) text.
    void ShowToast(const std::string& txt);

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("nodeToast", &ToastManager::nodeToast);
        fields.Template("toastPrefab", &ToastManager::toastPrefab);
    }
};

} // namespace UI
