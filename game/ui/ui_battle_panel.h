#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "game/core/common/singleton.h"

#include <vector>

namespace Engine
{
class AudioClip;
class Label;
class RectTransform;
class SceneObject;
class Slider;
} // namespace Engine

namespace Gameplay
{
class MinionCard;
}

namespace UI
{

/// The battle screen: the round's budget bar, the deck's cards and the technologies of the run.
class UIBattlePanel : public Engine::ComponentBase<UIBattlePanel, Core::Singleton<UIBattlePanel>>
{
public:
    /// The screen's root.
    Engine::Ref<Engine::SceneObject> root;
    /// The budget bar, resized to the round's budget.
    Engine::Ref<Engine::RectTransform> costBarRectTransform;
    /// Widest the budget bar may become, in UI units (set-up).
    float costBarMaxWidth = 640.0f;
    /// Share of the round's budget still to spend.
    Engine::Ref<Engine::Slider> mpSlider;
    /// Remaining and total budget.
    Engine::Ref<Engine::Label> mpCountText;
    /// Parent of the technology icons.
    Engine::Ref<Engine::SceneObject> techNode;
    /// One technology icon; carries a `TechIconConfig`.
    Engine::Ref<Engine::SceneObject> techIconPrefab;
    /// Current round out of the number of rounds, written by the round banner.
    Engine::Ref<Engine::Label> roundText;
    /// Parent of the minion cards.
    Engine::Ref<Engine::SceneObject> deckNode;
    /// The cards now in `deckNode`, in deck order.
    std::vector<Engine::Ref<Gameplay::MinionCard>> cardList;
    /// Round-start sound, played by `BattleManager.NextRound` (set-up).
    const Engine::AudioClip* battleBtn = nullptr;

    /// Shows or hides the battle screen.
    void Show();
    void Hide();
    /// Rebuilds the cards from the deck; the deck's costliest minion becomes
    /// `GameManager.biggestMinionPrefab`.
    void MakeDeck();
    /// Asks every card to redraw its cost and usability.
    void RefreshAllCard();
    /// Redraws the budget bar: 16 UI units wide per budget point up to `costBarMaxWidth`, the share
    /// left, and the count left of the total (red once all is spent).
    void RefreshMp();
    /// Rebuilds the technology icons from the run's technologies.
    void RefreshTech();

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIBattlePanel::root);
        fields.Field("costBarRectTransform", &UIBattlePanel::costBarRectTransform);
        fields.Field("costBarMaxWidth", &UIBattlePanel::costBarMaxWidth);
        fields.Field("mpSlider", &UIBattlePanel::mpSlider);
        fields.Field("mpCountText", &UIBattlePanel::mpCountText);
        fields.Field("techNode", &UIBattlePanel::techNode);
        fields.Template("techIconPrefab", &UIBattlePanel::techIconPrefab);
        fields.Field("roundText", &UIBattlePanel::roundText);
        fields.Field("deckNode", &UIBattlePanel::deckNode);
        fields.Field("battleBtn", &UIBattlePanel::battleBtn);
    }

private:
    /// Current size of the budget bar.
    Engine::Vector2 _size{320.0f, 100.0f};
    /// Bar width per 20 budget points.
    float _costBarWidth = 320.0f;
};

} // namespace UI
