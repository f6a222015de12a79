#include "game/core/battle_auto_summon.h"

#include "engine/core/scene_object.h"
#include "game/core/common/message_center.h"
#include "game/core/game_manager.h"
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
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->minionCardPrefab)
    {
        return;
    }
    for (const Engine::Ref<Engine::SceneObject>& minion : game->deckList)
    {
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
