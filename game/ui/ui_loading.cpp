#include "game/ui/ui_loading.h"

#include "engine/render/animator.h"

void UILoading::Awake()
{
    if (_animator)
    {
        _animator->SetEventHandler("Disable", [this] { Disable(); });
    }
}

void UILoading::Show()
{
    GetSceneObject().SetActive(true);
}

void UILoading::Hide()
{
    if (_animator)
    {
        _animator->Play(HideAnimationName);
    }
}

void UILoading::Disable()
{
    GetSceneObject().SetActive(false);
}
