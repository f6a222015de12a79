#include "game/ui/ui_battle_time.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/label.h"
#include "game/core/battle_manager.h"
#include "game/core/common/palette.h"
#include "game/core/level_manager.h"
#include "game/ui/screen_text.h"

#include <cstdint>
#include <string>

namespace UI
{

void UIBattleTime::Awake()
{
    _animator = GetComponent<Engine::Animator>();
    RoundCountdown::Awake();
}

void UIBattleTime::Show()
{
    RoundCountdown::Show();
    if (root)
    {
        root->SetActive(true);
    }
}

void UIBattleTime::Hide()
{
    if (root)
    {
        root->SetActive(false);
    }
    RoundCountdown::Hide();
}

void UIBattleTime::Abandon()
{
    run = false;
    _timer = 0.0f;
    _runTimer = 0.0f;
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        levels->LoadLevel(levels->currentLevel);
    }
    if (Core::BattleManager* battle = Core::BattleManager::Instance())
    {
        battle->EndBattle();
    }
}

void UIBattleTime::OnTimerStarted()
{
    ShowSeconds();
    if (timeText)
    {
        timeText->SetColor(Core::Palette::Current().screenWhite);
    }
    if (_animator)
    {
        _animator->Play(FREEZE_STATE, 0);
    }
    ShowPhase();
}

void UIBattleTime::OnTimeStep()
{
    ShowSeconds();
    if (_timer <= WARNING_SECONDS && _animator)
    {
        _animator->Play(WARNING_STATE, 0);
    }
}

void UIBattleTime::ShowSeconds()
{
    if (timeText)
    {
        timeText->SetText(FormatText("{0}", {std::to_string(static_cast<int64_t>(_timer))}));
    }
}

void UIBattleTime::ShowPhase()
{
    const bool deploying = currentPhase == TimePhase::Deploy;
    if (phaseText)
    {
        phaseText->SetText(Translate(deploying ? "UIBattlePhaseDeploy" : "UIBattlePhaseBattle"));
    }
    if (deployHint)
    {
        deployHint->SetActive(deploying);
    }
}

} // namespace UI
