#include "game/ui/ui_battle_phase_panel.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/label.h"
#include "game/core/battle_manager.h"
#include "game/core/round_countdown.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_battle_panel.h"

#include <string>

namespace UI
{

void UIBattlePhasePanel::Awake()
{
    _animator = GetComponent<Engine::Animator>();
    Singleton<UIBattlePhasePanel>::Awake();
}

void UIBattlePhasePanel::Show()
{
    const Core::BattleManager& battle = Core::BattleManager::InstanceOrDefault();
    const int32_t round = battle.currentRoundIdx + 1;
    if (roundText)
    {
        roundText->SetText(FormatText("{0}", {std::to_string(round)}));
    }
    if (costText)
    {
        costText->SetText(std::to_string(battle.maxCost));
    }
    UIBattlePanel* battlePanel = UIBattlePanel::Instance();
    if (battlePanel != nullptr && battlePanel->roundText)
    {
        battlePanel->roundText->SetText(
            CountText(round, static_cast<int64_t>(battle.maxCostPerRound.size())));
    }
    float length = 0.0f;
    if (_animator)
    {
        _animator->Play(OPEN_STATE, 0);
        length = _animator->CurrentStateLength();
    }
    // A banner opened again before it closed closes once, at the end of the new opening.
    CancelInvoke(_closing);
    _closing = Invoke(
        length,
        [this]
        {
            _closing = 0;
            Hide();
        },
        Engine::TimeMode::Unscaled);
}

void UIBattlePhasePanel::Hide()
{
    ShowClosed();
    Core::EndRoundBanner();
}

void UIBattlePhasePanel::Cancel()
{
    CancelInvoke(_closing);
    _closing = 0;
    ShowClosed();
    // Stopped before its end, the opening would leave the banner on screen.
    if (root)
    {
        root->SetActive(false);
    }
    Core::CancelRoundBanner();
}

void UIBattlePhasePanel::ShowClosed()
{
    if (_animator)
    {
        _animator->Play(CLOSED_STATE, 0);
    }
}

} // namespace UI
