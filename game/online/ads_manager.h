#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/online/ad_placement.h"
#include "runtime/enum_names.h"
#include "runtime/event.h"

#include <string>
#include <string_view>

namespace Core
{

/// The occasions of a rewarded video. A value's name is the scene name handed to the ad SDK and the
/// name of the backend placement.
enum class AdScene
{
    None = 0,
    DailyReward = 1,
    StartBattle = 2,
    ContinueBattle = 3,
    MoreRewardByWin = 4,
    MoreRewardByLose = 5,
    RefreshTechs = 6,
    Gacha = 7,
    Upgrade = 8,
};

inline constexpr auto AD_SCENE_NAMES = Runtime::IndexedEnumNames<AdScene, 9>(
    {"None", "DailyReward", "StartBattle", "ContinueBattle", "MoreRewardByWin", "MoreRewardByLose",
     "RefreshTechs", "Gacha", "Upgrade"});

/// The game's single gate to rewarded videos: a screen asks for a video for its occasion and, once the
/// video has earned its reward, `OnAdsFinish` tells every listening screen the occasion; each grants
/// its own reward for its own occasions. Screens reach it through `Instance`, which is null while no
/// manager is in the scene: their video buttons then do nothing.
///
/// Each step of a video (asked for, shown, closed early, rewarded) is reported to the backend through
/// the game's host, which drops the reports while nobody is logged in. When no video is ready the player
/// is told so with a toast. One video at a time: the SDK's events are taken to belong to the occasion
/// last shown.
class AdsManager final : public Engine::ComponentBase<AdsManager>
{
public:
    /// Localisation term of the toast shown when no video is ready.
    static constexpr std::string_view NotificationMsgLKey = "UIToastMsgAdNotReady";

    /// Writes extra lines to the log about the SDK and each video (set up in the scene).
    bool TestMode = false;

    /// The registered manager, or null.
    static AdsManager* Instance() { return s_instance.Get(); }

    /// Raised with the occasion when a video has earned its reward; not for a video closed early.
    Runtime::Event<AdScene> OnAdsFinish;
    /// Raised when the SDK reports that a video became available.
    Runtime::Event<> OnAdsReady;

    /// Asks for a video for `adScene`. The request is reported to the backend whether or not a video is
    /// ready; when none is, the player sees the not-available toast and nothing else happens.
    void ShowRewardedVideo(AdScene adScene);
    /// Whether the SDK has a rewarded video ready.
    bool isAdsReady() const;

    /// The occasion's name ("Gacha"); empty for a value without one.
    static std::string GetAdSceneString(AdScene adScene);
    /// The occasion named exactly `text`; `None`, with a warning, for any other text.
    static AdScene GetAdScene(std::string_view text);
    /// Reports one step of a video of `adScene` to the backend placement of the same name; `None` has no
    /// placement and is only warned about.
    static void ReportAdActivity(AdScene adScene, ProjectTarn::Corvex::AdActivity activity);

    /// The SDK's events, as the SDK delivers them on the main thread.
    void SdkInitSuccessEvent();
    void SdkInitFailedEvent(const std::string& error);
    void AdsReady(bool available);
    void AdsShow(const std::string& sceneName);
    void AdsFinish(const std::string& sceneName);
    void AdsClose(const std::string& sceneName);

    /// The newest manager created is the one registered; it listens to the SDK from now on.
    void Awake() override;
    void OnDestroy() override;

private:
    /// Subscribes (true) or unsubscribes (false) the handlers of the SDK's events.
    void ListenToSdk(bool listen);

    /// The occasion of the video being shown, or of the last one; late SDK events are put down to it.
    AdScene _currentAdScene = AdScene::None;
    /// The video being shown has earned its reward.
    bool _isRewarded = false;

    inline static Engine::Ref<AdsManager> s_instance;
};

} // namespace Core
