#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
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
/// The video service behind it (the SDK's events, the backend reports, the not-available toast) comes
/// with the rewarded-ads work; until then a request shows no video and nothing is rewarded.
class AdsManager final : public Engine::ComponentBase<AdsManager>
{
public:
    /// The registered manager, or null.
    static AdsManager* Instance() { return s_instance.Get(); }

    /// Raised with the occasion when a video has earned its reward.
    Runtime::Event<AdScene> OnAdsFinish;
    /// Raised when the SDK reports that a video became available.
    Runtime::Event<> OnAdsReady;

    /// Asks for a video for `adScene`.
    void ShowRewardedVideo(AdScene adScene);

    /// The occasion's name ("Gacha"); empty for a value without one.
    static std::string GetAdSceneString(AdScene adScene);

    /// The newest manager created is the one registered.
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<AdsManager> s_instance;
};

} // namespace Core
