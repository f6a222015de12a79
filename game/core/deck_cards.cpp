#include "game/core/deck_cards.h"

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/minion_card.h"

namespace Core
{

std::vector<Engine::Ref<Gameplay::MinionCard>> MakeDeckCards(Engine::SceneObject& deckNode)
{
    // At once, so that the new cards are the only ones their parent holds from now on.
    deckNode.DestroyChildrenImmediate();
    std::vector<Engine::Ref<Gameplay::MinionCard>> cards;
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
    {
        return cards;
    }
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
        Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*game->minionCardPrefab, &deckNode);
        auto* card = copy.GetComponent<Gameplay::MinionCard>();
        if (card == nullptr)
        {
            continue;
        }
        card->minionPrefab = minion;
        card->InitCard();
        card->RefreshCard();
        cards.emplace_back(card);
    }
    return cards;
}

} // namespace Core
