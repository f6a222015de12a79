#pragma once

#include "game/core/common/singleton.h"

namespace Engine
{
class AudioClip;
}

namespace UI
{

/// The battle screen: the deck's cards, the budget bar and the technology icons.
class UIBattlePanel : public Engine::ComponentBase<UIBattlePanel, Core::Singleton<UIBattlePanel>>
{
public:
    /// Round-start sound, played by `BattleManager.NextRound` (set-up).
    const Engine::AudioClip* battleBtn = nullptr;

    /// Shows or hides the battle screen.
    void Show();
    void Hide();
    /// Rebuilds the cards from the deck.
    void MakeDeck();
    /// Asks every card to redraw its cost and usability.
    void RefreshAllCard();
    /// Redraws the budget bar.
    void RefreshMp();
    /// Rebuilds the technology icons from the run's technologies.
    void RefreshTech();
};

} // namespace UI
