#include "game/ui/ui_gacha_panel.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/online/ads_manager.h"
#include "game/ui/daily_ad_allowance.h"
#include "game/ui/minion_view.h"
#include "game/ui/price_rule.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "runtime/random.h"

#include <algorithm>
#include <limits>
#include <string>

namespace UI
{
namespace GachaParts
{
/// The reveal's animator states.
constexpr std::string_view SHOW_STATE = "Show";
constexpr std::string_view HIDDEN_STATE = "null";
} // namespace GachaParts

void UIGachaPanel::Start()
{
    _animator = GetComponent<Engine::Animator>();
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Add(this, &UIGachaPanel::AdsFinish);
    }
}

void UIGachaPanel::OnDestroy()
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Remove(this, &UIGachaPanel::AdsFinish);
    }
    Singleton<UIGachaPanel>::OnDestroy();
}

void UIGachaPanel::Show()
{
    RefreshBtn();
    if (root)
    {
        root->SetActive(true);
    }
}

void UIGachaPanel::Hide()
{
    if (root)
    {
        root->SetActive(false);
    }
}

void UIGachaPanel::RefreshBtn()
{
    ShowPrice(Core::GameManager::InstanceOrDefault().gachaCost, goldCostText.Get(), costBtn.Get());
    DailyAdAllowance(adGachaUsedCount, adGachaMaxCount, lastAdGachaDate)
        .RefreshButton(DailyAdAllowance::Today(), adGachaBtn.Get(), adGachaCountText.Get());
}

void UIGachaPanel::Gacha()
{
    Core::GameManager* game = Core::GameManager::Instance();
    // The button is usable only then; a summon never leaves the gold below zero.
    if (game == nullptr || !CanAfford(game->gachaCost))
    {
        return;
    }
    game->ChangeCurrencyGold(-game->gachaCost);
    GetRandomMinion();
}

void UIGachaPanel::ADGacha()
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->ShowRewardedVideo(Core::AdScene::Gacha);
    }
}

void UIGachaPanel::AdsFinish(Core::AdScene adScene)
{
    if (adScene != Core::AdScene::Gacha)
    {
        return;
    }
    DailyAdAllowance(adGachaUsedCount, adGachaMaxCount, lastAdGachaDate)
        .CountVideo(DailyAdAllowance::Today());
    GetRandomMinion();
    RefreshBtn();
}

void UIGachaPanel::SkipAnimation()
{
    if (_animator)
    {
        // A reveal of a second or more ends at once.
        _animator->Play(GachaParts::SHOW_STATE, 0, _animator->CurrentStateLength());
    }
}

void UIGachaPanel::CloseGachaResult()
{
    if (_animator)
    {
        _animator->Play(GachaParts::HIDDEN_STATE);
    }
}

void UIGachaPanel::GetRandomMinion()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr || game->allCardList.empty())
    {
        return;
    }
    const auto count =
        static_cast<int32_t>(std::min<size_t>(game->allCardList.size(), std::numeric_limits<int32_t>::max()));
    Engine::SceneObject* minion = game->allCardList[Runtime::GameRandom().Range(0, count)].Get();
    if (minion == nullptr)
    {
        return;
    }
    if (const auto* config = minion->GetComponent<Gameplay::GameplayMinion>(); config && minionIcon)
    {
        ShowMinionPicture(*minionIcon, *config);
    }
    if (minionName)
    {
        minionName->SetText(MinionDisplayName(*minion));
    }
    const char* outcome = GiveMinion(*minion);
    if (resultText)
    {
        resultText->SetText(Translate(outcome));
    }
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(summonAudio);
    }
    if (_animator)
    {
        _animator->Play(GachaParts::SHOW_STATE);
    }
    game->SaveData();
}

const char* UIGachaPanel::GiveMinion(Engine::SceneObject& minion)
{
    Core::GameManager& game = *Core::GameManager::Instance();
    const std::string name = TemplateName(minion);
    game.ShardDict.try_emplace(name, 0);
    game.MinionStarLevelDict.try_emplace(name, 0);
    if (OwnsMinion(minion))
    {
        int32_t& shards = game.ShardDict[name];
        shards = Core::SaturateToInt32(int64_t{shards} + 1);
        if (UIMinionPanel* collection = UIMinionPanel::Instance())
        {
            collection->RefreshAllCardEntry();
        }
        return "UIGachaResultShard";
    }
    Core::LevelManager::UnlockMinion(&minion);
    if (UIMinionPanel* collection = UIMinionPanel::Instance())
    {
        collection->MakeCardList();
    }
    if (UIBattlePanel* battle = UIBattlePanel::Instance())
    {
        battle->MakeDeck();
    }
    return DeckHoldsMinion(minion) ? "UIGachaResultNewInDeck" : "UIGachaResultNew";
}

} // namespace UI
