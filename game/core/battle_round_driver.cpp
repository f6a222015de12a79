#include "game/core/battle_round_driver.h"

#include "engine/core/time.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"

namespace Core
{

void BattleRoundDriver::ShowBanner()
{
    CancelInvoke(_banner);
    _banner = Invoke(
        bannerTime, [this] { HideBanner(); }, Engine::TimeMode::Unscaled);
}

void BattleRoundDriver::HideBanner()
{
    _banner = 0;
    Engine::Time::SetTimeScale(1.0f);
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_NEXT_ROUND);
}

void BattleRoundDriver::Show()
{
    run = false;
    _runTimer = 0.0f;
    currentPhase = TimePhase::Deploy;
    StartTimer(deployTime);
}

void BattleRoundDriver::Hide()
{
    run = false;
    _runTimer = 0.0f;
    currentPhase = TimePhase::None;
}

void BattleRoundDriver::EndTimer()
{
    run = false;
    _runTimer = 0.0f;
}

void BattleRoundDriver::StartTimer(int32_t time)
{
    _timer = static_cast<float>(time);
    run = true;
    _runTimer = 0.0f;
}

void BattleRoundDriver::Update()
{
    if (!run)
    {
        return;
    }
    _runTimer += Engine::Time::DeltaTime();
    if (_runTimer >= 1.0f)
    {
        // Any excess over a whole second is dropped, as the battle screen's timer does.
        _runTimer = 0.0f;
        TimeStep();
    }
}

void BattleRoundDriver::TimeStep()
{
    _timer -= 1.0f;
    if (_timer > 0.0f)
    {
        return;
    }
    run = false;
    _timer = 0.0f;
    _runTimer = 0.0f;
    if (currentPhase == TimePhase::Battle)
    {
        if (BattleManager* battle = BattleManager::Instance())
        {
            battle->NextRound();
        }
    }
    else if (currentPhase == TimePhase::Deploy)
    {
        StartBattlePhase();
    }
}

void BattleRoundDriver::StartBattlePhase()
{
    currentPhase = TimePhase::Battle;
    StartTimer(battleTime);
    BattleManager* battle = BattleManager::Instance();
    if (battle == nullptr)
    {
        return;
    }
    battle->ChangeCost(battle->RemainingCost());
    if (!BattleManager::AnyPlayerMinionOnTheField())
    {
        battle->NextRound();
    }
}

} // namespace Core
