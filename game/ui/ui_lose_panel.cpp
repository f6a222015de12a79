#include "game/ui/ui_lose_panel.h"

#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/ui/result_reward.h"
#include "game/ui/rewarded_video.h"
#include "game/ui/shown.h"

namespace UI
{

void UILosePanel::Start()
{
    ListenToAdsFinish(*this);
}

void UILosePanel::OnDestroy()
{
    StopListeningToAdsFinish(*this);
    Core::Singleton<UILosePanel>::OnDestroy();
}

void UILosePanel::Show()
{
    const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
    const int32_t world = levels.GetWorldStageAndTotalLevels(levels.currentLevel).world;
    const auto techs = static_cast<int32_t>(Core::RogueManager::InstanceOrDefault().techListStr.size());
    rewardGoldCount = TechRewardGold(GoldPerTechOfWorld(world), techs);
    OfferResultGold(rewardGoldCount, goldCountText.Get());
    SetShown(adDoubleRewardBtn, rewardGoldCount > 0);
    SetShown(root, true);
}

void UILosePanel::Hide()
{
    SetShown(root, false);
}

void UILosePanel::CloseLosePanel()
{
    if (Core::BattleManager* battle = Core::BattleManager::Instance())
    {
        battle->hasBattleData = false;
    }
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        levels->currentLevel = levels->savePoint;
        levels->LoadLevel(levels->currentLevel);
    }
    if (Core::BattleManager* battle = Core::BattleManager::Instance())
    {
        battle->EndBattle();
    }
}

void UILosePanel::DoubleReward()
{
    ShowRewardedVideo(Core::AdScene::MoreRewardByLose);
}

void UILosePanel::SingleReward()
{
    CollectResultGold(rewardGoldCount, 1, &CloseLosePanel);
}

void UILosePanel::AdsFinish(Core::AdScene adScene)
{
    if (adScene == Core::AdScene::MoreRewardByLose)
    {
        CollectResultGold(rewardGoldCount, VIDEO_REWARD_FACTOR, &CloseLosePanel);
    }
}

} // namespace UI
