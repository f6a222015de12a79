#include "game/core/battle_auto_summon.h"

#include "engine/core/scene_object.h"
#include "game/core/common/message_center.h"
#include "game/core/deck_cards.h"
#include "game/gameplay/minion_card.h"
#include "game/ui/ui_battle_panel.h"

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
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->MakeDeck();
        return;
    }
    _cards = MakeDeckCards(GetSceneObject());
}

const std::vector<Engine::Ref<Gameplay::MinionCard>>& BattleAutoSummon::Cards() const
{
    if (const UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        return battlePanel->cardList;
    }
    return _cards;
}

void BattleAutoSummon::SpendBudget()
{
    // A copy: the cards stay the same while they are tapped, whatever a summon starts.
    const std::vector<Engine::Ref<Gameplay::MinionCard>> cards = Cards();
    for (bool used = true; used;)
    {
        used = false;
        for (const Engine::Ref<Gameplay::MinionCard>& card : cards)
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
