#include "game/ui/ui_stage_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/ui/daily_ad_allowance.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/rewarded_video.h"
#include "game/ui/screen_text.h"
#include "game/ui/shown.h"
#include "game/ui/ui_battle_time.h"

#include <string>

namespace UI
{

namespace StagePanelTexts
{

/// "{0} / {1}": the levels done or the level played, out of the world's levels.
std::string LevelOfWorld(int32_t level, int32_t count)
{
    return FormatText("{0} / {1}", {std::to_string(level), std::to_string(count)});
}

/// Writes `text` on `label`, when there is one.
void SetText(const Engine::Ref<Engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

} // namespace StagePanelTexts

using StagePanelTexts::LevelOfWorld;
using StagePanelTexts::SetText;

void UIStagePanel::Start()
{
    ListenToAdsFinish(*this);
}

void UIStagePanel::OnDestroy()
{
    StopListeningToAdsFinish(*this);
    Core::Singleton<UIStagePanel>::OnDestroy();
}

void UIStagePanel::Show()
{
    RefreshPanel();
    SetShown(root, true);
}

void UIStagePanel::Hide()
{
    SetShown(root, false);
}

void UIStagePanel::RefreshPanel()
{
    const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
    const Core::WorldStage place = levels.GetWorldStageAndTotalLevels(levels.currentLevel);
    const int32_t count = levels.WorldLevelCount(levels.currentLevel);
    const std::string worldName = Translate("WorldName" + std::to_string(place.world));
    SetText(worldText, worldName);
    SetText(levelText, LevelOfWorld(place.stage - 1, count));
    if (levelSlider)
    {
        levelSlider->SetValueWithoutNotify(count > 0 ? static_cast<float>(place.stage - 1) / count : 0.0f);
    }
    if (UIBattleTime* timer = UIBattleTime::Instance())
    {
        SetText(timer->worldText, worldName);
        SetText(timer->levelText, LevelOfWorld(place.stage, count));
    }
    for (size_t i = 0; i < worldIconList.size(); ++i)
    {
        SetShown(worldIconList[i], static_cast<int32_t>(i) + 1 == place.world);
    }
    const Core::BattleManager& battle = Core::BattleManager::InstanceOrDefault();
    SetShown(continueBtn, battle.hasBattleData);
    SetText(extraMaxCostText,
            FormatText(Translate("UIStageExtraCost"), {std::to_string(battle.defaultExtraMaxCost)}));
    SetText(dailyRewardText, FormatText(Translate("UIStageDailyReward"), {std::to_string(dailyRewardCount)}));
    DailyAdAllowance(adDailyRewardUsedCount, adDailyRewardMaxCount, lastAdDailRewardDate)
        .RefreshButton(DailyAdAllowance::Today(), adDailyRewardBtn.Get(), adDailyRewardCountText.Get());
}

void UIStagePanel::OnStartBattleBtn()
{
    if (!Core::BattleManager::InstanceOrDefault().hasBattleData)
    {
        StartBattle();
        return;
    }
    if (!startBattleConfirmPanel)
    {
        return;
    }
    // The question covers the whole screen, bars included; tapping beside it is a no.
    if (PopupUIController* popups = PopupUIController::Instance())
    {
        popups->Open(*startBattleConfirmPanel, true, false);
    }
    else
    {
        startBattleConfirmPanel->SetActive(true);
    }
}

void UIStagePanel::CancelStartBattle()
{
    SetShown(startBattleConfirmPanel, false);
}

void UIStagePanel::StartBattle()
{
    if (extraMaxCostToggle && extraMaxCostToggle->IsOn())
    {
        AdStartBattle();
    }
    else
    {
        StartBattle(false);
    }
}

void UIStagePanel::ContinueBattle()
{
    if (extraMaxCostToggle && extraMaxCostToggle->IsOn())
    {
        AdContinueBattle();
    }
    else
    {
        ContinueBattle(false);
    }
}

void UIStagePanel::StartBattle(bool isAd)
{
    CancelStartBattle();
    if (Core::RogueManager* rogue = Core::RogueManager::Instance())
    {
        rogue->ResetTech();
    }
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        levels->currentLevel = levels->savePoint;
        levels->LoadLevel(levels->currentLevel);
    }
    ContinueBattle(isAd);
}

void UIStagePanel::ContinueBattle(bool isAd)
{
    if (Core::BattleManager* battle = Core::BattleManager::Instance())
    {
        battle->StartBattle(isAd ? battle->defaultExtraMaxCost : 0);
    }
}

void UIStagePanel::AdStartBattle()
{
    ShowRewardedVideo(Core::AdScene::StartBattle);
}

void UIStagePanel::AdContinueBattle()
{
    ShowRewardedVideo(Core::AdScene::ContinueBattle);
}

void UIStagePanel::ADDailyReward()
{
    ShowRewardedVideo(Core::AdScene::DailyReward);
}

void UIStagePanel::AdsFinish(Core::AdScene adScene)
{
    switch (adScene)
    {
    case Core::AdScene::ContinueBattle:
        ContinueBattle(true);
        break;
    case Core::AdScene::StartBattle:
        StartBattle(true);
        break;
    case Core::AdScene::DailyReward:
        DailyAdAllowance(adDailyRewardUsedCount, adDailyRewardMaxCount, lastAdDailRewardDate)
            .CountVideo(DailyAdAllowance::Today());
        if (Core::GameManager* game = Core::GameManager::Instance())
        {
            game->ChangeCurrencyGold(dailyRewardCount);
        }
        RefreshPanel();
        break;
    default:
        break;
    }
}

} // namespace UI
