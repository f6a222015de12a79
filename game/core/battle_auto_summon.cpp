#include "game/core/battle_auto_summon.h"

#include "engine/core/scene_object.h"
#include "game/core/common/message_center.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/minion_card.h"

namespace Core
{

void BattleAutoSummon::OnEnable()
{
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, this, &BattleAutoSummon::SpendBudget);
}

void BattleAutoSummon::OnDisable()
{
    MessageCenter::RemoveListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, this,
                                  &BattleAutoSummon::SpendBudget);
}

void BattleAutoSummon::MakeDeck()
{
    GetSceneObject().DestroyChildrenImmediate();
    _cards.clear();
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    // As the battle screen does: the costliest minion of the deck (the later one on equal costs) is
    // the one a technology summons each round.
    game->biggestMinionPrefab.Reset();
    int32_t highestCost = 0;
    for (const Engine::Ref<Engine::SceneObject>& minion : game->deckList)
    {
        const auto* config = minion ? minion->GetComponent<Gameplay::GameplayMinion>() : nullptr;
        if (config != nullptr && config->mpCost >= highestCost)
        {
            game->biggestMinionPrefab = minion;
            highestCost = config->mpCost;
        }
        if (!game->minionCardPrefab)
        {
            continue;
        }
        Engine::SceneObject& copy =
            Engine::SceneObject::Instantiate(*game->minionCardPrefab, &GetSceneObject());
        auto* card = copy.GetComponent<Gameplay::MinionCard>();
        if (card == nullptr)
        {
            continue;
        }
        card->minionPrefab = minion;
        card->InitCard();
        card->RefreshCard();
        _cards.emplace_back(card);
    }
}

void BattleAutoSummon::SpendBudget()
{
    for (bool used = true; used;)
    {
        used = false;
        for (const Engine::Ref<Gameplay::MinionCard>& card : _cards)
        {
            if (!card)
            {
                continue;
            }
            card->RefreshCard();
            // A card that costs nothing would be tapped for ever.
            if (card->Cost() > 0 && card->Affordable())
            {
                card->TapCard();
                used = true;
            }
        }
    }
}

} // namespace Core
