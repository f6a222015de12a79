#include "game/ui/ui_win_panel.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/ui/result_reward.h"
#include "game/ui/rewarded_video.h"
#include "game/ui/screen_text.h"
#include "game/ui/shown.h"
#include "game/ui/tech_config.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "runtime/random.h"

namespace UI
{

void UIWinPanel::Start()
{
    ListenToAdsFinish(*this);
}

void UIWinPanel::OnDestroy()
{
    StopListeningToAdsFinish(*this);
    Core::Singleton<UIWinPanel>::OnDestroy();
}

void UIWinPanel::Show()
{
    if (lastLevel)
    {
        // The world just cleared is the one before the current level's; its length is that of the
        // world the save point has moved to.
        const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
        const int32_t world = levels.GetWorldStageAndTotalLevels(levels.currentLevel).world;
        const int32_t levelsOfWorld = levels.WorldLevelCount(levels.savePoint);
        rewardGoldCount = TechRewardGold(GoldPerTechOfWorld(world - 1), levelsOfWorld);
        OfferResultGold(rewardGoldCount, goldCountText.Get());
    }
    else
    {
        OfferTechs();
    }
    SetShown(techPanel, !lastLevel);
    SetShown(clearPanel, lastLevel);
    SetShown(root, true);
}

void UIWinPanel::Hide()
{
    SetShown(root, false);
}

void UIWinPanel::SetNewContent(Engine::SceneObject* minionPrefab)
{
    if (!Core::LevelManager::UnlockMinion(minionPrefab))
    {
        SetShown(newContent, false);
        return;
    }
    const auto* body = minionPrefab->GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (minionIcon && body != nullptr)
    {
        minionIcon->SetSprite(body->GetSprite());
        minionIcon->SetNativeSize();
    }
    if (minionName)
    {
        minionName->SetText(Translate("UnitName" + TemplateName(*minionPrefab)));
    }
    SetShown(newContent, true);
    if (UIMinionPanel* minions = UIMinionPanel::Instance())
    {
        minions->MakeCardList();
    }
    if (UIBattlePanel* battlePanel = UIBattlePanel::Instance())
    {
        battlePanel->MakeDeck();
    }
}

void UIWinPanel::PickRandomTechs()
{
    pickedTechs.clear();
    for (Engine::SceneObject* tech :
         Core::RogueManager::InstanceOrDefault().PickRandomTechs(TECH_OFFER_COUNT))
    {
        pickedTechs.emplace_back(tech);
    }
    if (!techNode)
    {
        return;
    }
    // At once, so that the new cards are the only ones laid out and found from the next frame on.
    techNode->DestroyChildrenImmediate();
    for (const Engine::Ref<Engine::SceneObject>& tech : pickedTechs)
    {
        Engine::SceneObject& card = Engine::SceneObject::Instantiate(*tech, techNode.Get());
        // The card's name is the technology the run gains when it is picked.
        card.SetName(tech->Name());
        if (auto* config = card.GetComponent<TechConfig>())
        {
            config->RefreshTech();
        }
    }
}

void UIWinPanel::OfferTechs()
{
    PickRandomTechs();
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    game->missedTechStr.clear();
    if (!pickedTechs.empty())
    {
        const int32_t owed = Runtime::GameRandom().Range(0, static_cast<int32_t>(pickedTechs.size()));
        game->missedTechStr = pickedTechs[static_cast<size_t>(owed)]->Name();
    }
}

void UIWinPanel::CloseWinPanel()
{
    Core::MessageCenter::Dispatch(Core::MessageCenter::MESSAGE_TECH_SELECTED);
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle != nullptr)
    {
        battle->hasBattleData = !lastLevel;
    }
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        levels->LoadLevel(levels->currentLevel);
    }
    if (lastLevel && battle != nullptr)
    {
        battle->EndBattle();
        return;
    }
    Hide();
    if (battle != nullptr)
    {
        battle->currentRoundIdx = -1;
        battle->isBattleFinished = false;
        battle->NextRound();
    }
}

void UIWinPanel::RefreshTechs()
{
    ShowRewardedVideo(Core::AdScene::RefreshTechs);
}

void UIWinPanel::DoubleReward()
{
    ShowRewardedVideo(Core::AdScene::MoreRewardByWin);
}

void UIWinPanel::SingleReward()
{
    CollectResultGold(rewardGoldCount, 1, [this] { CloseWinPanel(); });
}

void UIWinPanel::AdsFinish(Core::AdScene adScene)
{
    switch (adScene)
    {
    case Core::AdScene::RefreshTechs:
        OfferTechs();
        break;
    case Core::AdScene::MoreRewardByWin:
        CollectResultGold(rewardGoldCount, VIDEO_REWARD_FACTOR, [this] { CloseWinPanel(); });
        break;
    default:
        break;
    }
}

} // namespace UI
