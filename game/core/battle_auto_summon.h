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

/// A simple summoning player for headless battles: whenever a round opens (the round banner closes)
/// it taps the affordable cards in deck order, round after round of the deck, until none is
/// affordable. It plays the battle screen's cards when the screen is in the scene, else cards of its
/// own (kept under its object).
class BattleAutoSummon : public Engine::ComponentBase<BattleAutoSummon, Singleton<BattleAutoSummon>>
{
public:
    /// Rebuilds the cards it plays from `GameManager.deckList` (see `MakeDeckCards`).
    void MakeDeck();
    /// Spends the round's budget with taps on the affordable cards.
    void SpendBudget();
    /// The cards it plays.
    const std::vector<Engine::Ref<Gameplay::MinionCard>>& Cards() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<Gameplay::MinionCard>> _cards;
};

} // namespace Core
