#include "game/online/ads_manager.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Core
{

void AdsManager::Awake()
{
    if (AdsManager* older = s_instance.Get(); older != nullptr && older != this)
    {
        Engine::DestroyImmediate(older->GetSceneObject());
    }
    s_instance = this;
}

void AdsManager::OnDestroy()
{
    if (s_instance.Get() == this)
    {
        s_instance.Reset();
    }
}

void AdsManager::ShowRewardedVideo(AdScene /*adScene*/) {}

std::string AdsManager::GetAdSceneString(AdScene adScene)
{
    return std::string(Runtime::NameOfEnum(AD_SCENE_NAMES, adScene).value_or(std::string_view{}));
}

} // namespace Core
