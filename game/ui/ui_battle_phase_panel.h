#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class Animator;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The round banner: it opens each round while the field stands still, for as long as its animation
/// ("NoRogue") lasts on unscaled time, and when it closes it sets the time scale back to 1 and
/// announces the round ("Message_Game_Next_Round").
class UIBattlePhasePanel
    : public Engine::ComponentBase<UIBattlePhasePanel, Core::Singleton<UIBattlePhasePanel>>
{
public:
    /// The round's number.
    Engine::Ref<Engine::Label> roundText;
    /// The round's budget.
    Engine::Ref<Engine::Label> costText;
    /// What the banner shows; its opening animation hides it at its end.
    Engine::Ref<Engine::SceneObject> root;

    /// Opens the banner of the round that `BattleManager` has just begun, and the battle panel's round
    /// count.
    void Show();
    /// Closes the banner (run by the banner itself).
    void Hide();
    /// Closes a banner still open without announcing its round (the battle ended meanwhile).
    void Cancel();

    void Awake() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("roundText", &UIBattlePhasePanel::roundText);
        fields.Field("costText", &UIBattlePhasePanel::costText);
        fields.Field("root", &UIBattlePhasePanel::root);
    }

    /// The animator states of the banner's opening and of its closed look.
    static constexpr const char* OPEN_STATE = "NoRogue";
    static constexpr const char* CLOSED_STATE = "null";

private:
    void ShowClosed();

    Engine::Ref<Engine::Animator> _animator;
    Engine::ScheduledCallId _closing = 0;
};

} // namespace UI
