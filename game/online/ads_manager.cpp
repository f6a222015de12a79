#include "game/online/ads_manager.h"

#include "engine/ads/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/online/tarn_corvex_host.h"
#include "game/ui/screen_text.h"
#include "game/ui/toast_manager.h"

namespace Core
{

using Engine::AdSdk;
using ProjectTarn::Corvex::AdActivity;

void AdsManager::Awake()
{
    if (AdsManager* older = s_instance.Get(); older != nullptr && older != this)
    {
        Engine::DestroyImmediate(older->GetSceneObject());
    }
    s_instance = this;
    ListenToSdk(true);
    if (AdSdk::IsInitialized() && TestMode)
    {
        Engine::Log::Message("Ad SDK is initialized");
    }
}

void AdsManager::OnDestroy()
{
    ListenToSdk(false);
    if (s_instance.Get() == this)
    {
        s_instance.Reset();
    }
}

void AdsManager::ListenToSdk(bool listen)
{
    const auto bind = [this, listen](auto& event, auto handler)
    {
        if (listen)
        {
            event.Add(this, handler);
        }
        else
        {
            event.Remove(this, handler);
        }
    };
    bind(AdSdk::InitSuccess(), &AdsManager::SdkInitSuccessEvent);
    bind(AdSdk::InitFailed(), &AdsManager::SdkInitFailedEvent);
    bind(AdSdk::AvailabilityChanged(), &AdsManager::AdsReady);
    bind(AdSdk::Rewarded(), &AdsManager::AdsFinish);
    bind(AdSdk::Shown(), &AdsManager::AdsShow);
    bind(AdSdk::Closed(), &AdsManager::AdsClose);
}

void AdsManager::ShowRewardedVideo(AdScene adScene)
{
    const std::string name = GetAdSceneString(adScene);
    if (name.empty())
    {
        Engine::Log::Warning("SceneName is empty");
        return;
    }
    if (TestMode)
    {
        Engine::Log::Message("Show Reward Video: " + name);
    }
    ReportAdActivity(adScene, AdActivity::Started);
    if (isAdsReady())
    {
        _currentAdScene = adScene;
        _isRewarded = false;
        AdSdk::ShowRewardedVideo(name);
        return;
    }
    Engine::Log::Message("Rewarded video is not ready at the moment! Please try again later!");
    if (UI::ToastManager* toasts = UI::ToastManager::Instance())
    {
        toasts->ShowToast(UI::Translate(NotificationMsgLKey));
    }
}

bool AdsManager::isAdsReady() const
{
    return AdSdk::IsRewardedVideoAvailable();
}

std::string AdsManager::GetAdSceneString(AdScene adScene)
{
    return std::string(Runtime::NameOfEnum(AD_SCENE_NAMES, adScene).value_or(std::string_view{}));
}

AdScene AdsManager::GetAdScene(std::string_view text)
{
    if (const std::optional<AdScene> scene = Runtime::EnumFromName(AD_SCENE_NAMES, text))
    {
        return *scene;
    }
    Engine::Log::Warning("Unknown AdScene String: " + std::string(text));
    return AdScene::None;
}

void AdsManager::ReportAdActivity(AdScene adScene, AdActivity activity)
{
    const std::string name = GetAdSceneString(adScene);
    if (const auto placement = ProjectTarn::Corvex::AdPlacementFromName(name))
    {
        ProjectTarn::Corvex::TarnCorvexHost::ReportAdActivity(*placement, activity);
        return;
    }
    Engine::Log::Warning("未知的广告位名称: " + name);
}

void AdsManager::SdkInitSuccessEvent()
{
    if (TestMode)
    {
        Engine::Log::Message("Ad SDK initialized");
    }
}

void AdsManager::SdkInitFailedEvent(const std::string& error)
{
    if (TestMode)
    {
        Engine::Log::Message("Ad SDK initialization failed: " + error);
    }
}

void AdsManager::AdsReady(bool available)
{
    if (TestMode)
    {
        Engine::Log::Message(std::string("Rewarded video available: ") + (available ? "True" : "False"));
    }
    if (available)
    {
        OnAdsReady.Invoke();
    }
}

void AdsManager::AdsShow(const std::string& /*sceneName*/)
{
    ReportAdActivity(_currentAdScene, AdActivity::Displayed);
}

void AdsManager::AdsFinish(const std::string& sceneName)
{
    if (TestMode)
    {
        Engine::Log::Message("AdsFinish :" + sceneName);
    }
    _isRewarded = true;
    ReportAdActivity(_currentAdScene, AdActivity::Completed);
    OnAdsFinish.Invoke(_currentAdScene);
}

void AdsManager::AdsClose(const std::string& /*sceneName*/)
{
    if (!_isRewarded)
    {
        ReportAdActivity(_currentAdScene, AdActivity::Skipped);
    }
    _isRewarded = false;
}

} // namespace Core
