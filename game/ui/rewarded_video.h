#pragma once

#include "game/online/ads_manager.h"

// For the screens' own .cpp files: the public headers of the screens name `Core::AdScene` only.

namespace UI
{

/// Asks the rewarded-video gate for a video for `adScene`; nothing happens while no gate is in the
/// scene. Whether the video earned its reward arrives later through `OnAdsFinish`.
inline void ShowRewardedVideo(Core::AdScene adScene)
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->ShowRewardedVideo(adScene);
    }
}

/// Subscribes `screen.AdsFinish` to the gate's `OnAdsFinish` (when a gate is in the scene).
template <class Screen> void ListenToAdsFinish(Screen& screen)
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Add(&screen, &Screen::AdsFinish);
    }
}

/// Undoes `ListenToAdsFinish`.
template <class Screen> void StopListeningToAdsFinish(Screen& screen)
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Remove(&screen, &Screen::AdsFinish);
    }
}

} // namespace UI
