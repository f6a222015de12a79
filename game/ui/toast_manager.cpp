#include "game/ui/toast_manager.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/ui/toast_config.h"

namespace UI
{

void ToastManager::Start()
{
    GetSceneObject().DontDestroyOnLoad();
}

void ToastManager::ShowToast(const std::string& txt)
{
    if (!toastPrefab || !nodeToast)
    {
        return;
    }
    Engine::SceneObject& toast = Engine::SceneObject::Instantiate(*toastPrefab, nodeToast.Get(), false);
    toast.SetActive(true);
    if (auto* config = toast.GetComponent<ToastConfig>(); config != nullptr && config->txtGo)
    {
        config->txtGo->SetText(txt);
    }
}

} // namespace UI
