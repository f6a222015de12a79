#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <vector>

namespace Core
{
enum class AdScene;
}

namespace Engine
{
class Label;
class SceneObject;
class Slider;
class Toggle;
} // namespace Engine

namespace UI
{

/// The stage screen, from which runs start: the world and the levels done in it, a new run from the
/// world's first level or the run in progress continued, optionally after a video that raises every
/// round's budget, and a few daily videos that pay gold.
class UIStagePanel : public Engine::ComponentBase<UIStagePanel, Core::Singleton<UIStagePanel>>
{
public:
    /// Everything the screen draws.
    Engine::Ref<Engine::SceneObject> root;
    /// One picture per world: entry i belongs to world i + 1 (set-up).
    std::vector<Engine::Ref<Engine::SceneObject>> worldIconList;
    /// The world's name.
    Engine::Ref<Engine::Label> worldText;
    /// The levels done out of the world's levels, as "{0} / {1}" and as a share.
    Engine::Ref<Engine::Label> levelText;
    Engine::Ref<Engine::Slider> levelSlider;
    /// The daily gold video's button, shown while videos are left today.
    Engine::Ref<Engine::SceneObject> adDailyRewardBtn;
    /// Daily reward videos watched on the day `lastAdDailRewardDate`; saved.
    int32_t adDailyRewardUsedCount = 0;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adDailyRewardMaxCount = 0;
    /// Day of the year of the last daily reward video; saved.
    int32_t lastAdDailRewardDate = 0;
    /// The videos left today out of those allowed.
    Engine::Ref<Engine::Label> adDailyRewardCountText;
    /// Gold paid per daily reward video (set-up).
    int32_t dailyRewardCount = 0;
    /// Asks the player to confirm a new run while one is in progress.
    Engine::Ref<Engine::SceneObject> startBattleConfirmPanel;
    /// Continues the run in progress; shown only while there is one.
    Engine::Ref<Engine::SceneObject> continueBtn;
    /// The start button, which the welcome points at.
    Engine::Ref<Engine::SceneObject> startBtn;
    /// The player's choice to watch a video for extra budget before the battle; kept between battles.
    Engine::Ref<Engine::Toggle> extraMaxCostToggle;
    /// What the video before a battle adds to every round's budget ("{0}" of its term).
    Engine::Ref<Engine::Label> extraMaxCostText;
    /// The gold one daily video pays ("{0}" of its term).
    Engine::Ref<Engine::Label> dailyRewardText;

    /// Redraws, then shows the screen.
    void Show();
    void Hide();
    /// Redraws the world, the levels done (also on the round timer), the continue button and the daily
    /// video button.
    void RefreshPanel();

    /// The start button: asks for confirmation while a run is in progress, else starts one.
    void OnStartBattleBtn();
    /// A new run, after the extra-budget video when the player chose it.
    void StartBattle();
    /// The run in progress continued, after the extra-budget video when the player chose it.
    void ContinueBattle();
    /// Asks for the daily gold video.
    void ADDailyReward();
    /// Closes the confirmation without starting.
    void CancelStartBattle();

    /// A new run at the save point with no technologies, with the video's extra budget if `isAd`.
    void StartBattle(bool isAd);
    /// The battle of the level loaded, keeping the run's technologies, with the video's extra budget
    /// if `isAd`.
    void ContinueBattle(bool isAd);
    /// Ask for the extra-budget video before starting or continuing.
    void AdStartBattle();
    void AdContinueBattle();
    /// A video of this screen earned its reward: the run starts or continues with the extra budget, or
    /// the daily gold is paid. Other occasions are not this screen's.
    void AdsFinish(Core::AdScene adScene);

    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        using Self = UIStagePanel;
        fields.Field("root", &Self::root);
        fields.Field("worldIconList", &Self::worldIconList);
        fields.Field("worldText", &Self::worldText);
        fields.Field("levelText", &Self::levelText);
        fields.Field("levelSlider", &Self::levelSlider);
        fields.Field("adDailyRewardBtn", &Self::adDailyRewardBtn);
        fields.Field("adDailyRewardMaxCount", &Self::adDailyRewardMaxCount);
        fields.Field("adDailyRewardCountText", &Self::adDailyRewardCountText);
        fields.Field("dailyRewardCount", &Self::dailyRewardCount);
        fields.Field("startBattleConfirmPanel", &Self::startBattleConfirmPanel);
        fields.Field("continueBtn", &Self::continueBtn);
        fields.Field("startBtn", &Self::startBtn);
        fields.Field("extraMaxCostToggle", &Self::extraMaxCostToggle);
        fields.Field("extraMaxCostText", &Self::extraMaxCostText);
        fields.Field("dailyRewardText", &Self::dailyRewardText);
        fields.Handler("OnStartBattleBtn", &Self::OnStartBattleBtn);
        fields.Handler("StartBattle", static_cast<void (Self::*)()>(&Self::StartBattle));
        fields.Handler("ContinueBattle", static_cast<void (Self::*)()>(&Self::ContinueBattle));
        fields.Handler("ADDailyReward", &Self::ADDailyReward);
        fields.Handler("CancelStartBattle", &Self::CancelStartBattle);
    }
};

} // namespace UI
