#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <vector>

namespace Gameplay
{
class MinionCard;
}

namespace Core
{

/// A simple summoning player for headless battles: it holds one card per minion of the deck and,
/// whenever a round opens (the round banner closes), taps the affordable cards in deck order, round
/// after round of the deck, until none is affordable.
class BattleAutoSummon : public Engine::ComponentBase<BattleAutoSummon, Singleton<BattleAutoSummon>>
{
public:
    /// Rebuilds the cards from `GameManager.deckList` with `GameManager.minionCardPrefab`, and picks the
    /// deck's costliest minion as `GameManager.biggestMinionPrefab`.
    void MakeDeck();
    /// Spends the round's budget with taps on the affordable cards.
    void SpendBudget();
    const std::vector<Engine::Ref<Gameplay::MinionCard>>& Cards() const { return _cards; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<Gameplay::MinionCard>> _cards;
};

} // namespace Core
