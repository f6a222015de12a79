#include "game/core/battle_manager.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_round_driver.h"
#include "game/core/common/message_center.h"
#include "game/core/common/object_pool.h"
#include "game/core/common/saturating.h"
#include "game/core/field_pause.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/gameplay_item.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/round_recover_behavior.h"
#include "game/gameplay/round_spawn_behavior.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_battle_phase_panel.h"
#include "game/ui/ui_battle_time.h"
#include "game/ui/ui_button_panel.h"
#include "game/ui/ui_lose_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_win_panel.h"
#include "runtime/random.h"

#include <algorithm>
#include <string>

namespace Core
{

namespace
{

void PlayMusic(const Engine::AudioClip* clip)
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayBgm(clip);
    }
}

void SetNavigationMask(bool shown)
{
    UI::UIButtonPanel* buttons = UI::UIButtonPanel::Instance();
    if (buttons != nullptr && buttons->mask)
    {
        buttons->mask->SetActive(shown);
    }
}

// The round timer and the round banner are screens; while they are not in the scene the headless
// round driver keeps the same time.
template <class Screen>
void OnScreenOrDriver(void (Screen::*screenCall)(), void (BattleRoundDriver::*driverCall)())
{
    if (Screen* screen = Screen::Instance())
    {
        (screen->*screenCall)();
    }
    else if (BattleRoundDriver* driver = BattleRoundDriver::Instance())
    {
        (driver->*driverCall)();
    }
}

void SaveGame()
{
    if (GameManager* game = GameManager::Instance())
    {
        game->SaveData();
    }
}

} // namespace

void BattleManager::StartBattle(int32_t cost)
{
    MessageCenter::Dispatch(MessageCenter::MESSAGE_BATTLE_START);
    hasBattleData = true;
    PlayMusic(battleBgm);
    SetNavigationMask(true);
    extraMaxCost = cost;
    currentRoundIdx = -1;
    isBattleFinished = false;
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->Show();
    }
    if (UI::UIStagePanel* stage = UI::UIStagePanel::Instance())
    {
        stage->Hide();
    }
    NextRound();
}

int32_t BattleManager::RoundBudget() const
{
    const UpgradeManager& upgrades = UpgradeManager::InstanceOrDefault();
    const int64_t budget = int64_t{maxCostPerRound[static_cast<size_t>(currentRoundIdx)]} + extraMaxCost +
                           int64_t{upgrades.upgradePropPlayerMaxCost} * upgrades.upgradeLevelPlayerMaxCost +
                           RogueManager::InstanceOrDefault().roguePropMaxCost;
    return SaturateToInt32(budget);
}

void BattleManager::NextRound()
{
    if (isBattleFinished)
    {
        return;
    }
    currentRoundIdx += 1;
    if (currentRoundIdx >= static_cast<int32_t>(maxCostPerRound.size()))
    {
        CheckLose();
        return;
    }
    maxCost = RoundBudget();
    usedCost = 0;
    ChangeCost(0);
    OnScreenOrDriver<UI::UIBattleTime>(&UI::UIBattleTime::Show, &BattleRoundDriver::Show);
    FieldPause::Hold(PauseReason::RoundBanner);
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        if (AudioManager* audio = AudioManager::Instance())
        {
            audio->PlaySfx(battlePanel->battleBtn);
        }
    }
    OnScreenOrDriver<UI::UIBattlePhasePanel>(&UI::UIBattlePhasePanel::Show, &BattleRoundDriver::ShowBanner);
    for (Gameplay::RoundRecoverBehavior* recover :
         Engine::FindObjectsOfType<Gameplay::RoundRecoverBehavior>())
    {
        recover->Recover();
    }
    for (Gameplay::RoundSpawnBehavior* spawner : Engine::FindObjectsOfType<Gameplay::RoundSpawnBehavior>())
    {
        spawner->RunRoundBehavior();
    }
    const RogueManager& rogue = RogueManager::InstanceOrDefault();
    const GameManager& game = GameManager::InstanceOrDefault();
    for (int32_t i = 0; i <= rogue.roguePropRoundCount; ++i)
    {
        SummonMinion(rogue.bonePrefab.Get(), rogue.roguePropRoundBoneCount);
        SummonMinion(game.biggestMinionPrefab.Get(), rogue.roguePropRoundSummonBigMinion);
    }
}

void BattleManager::SummonMinion(const Engine::SceneObject* minionPrefab, int32_t count)
{
    ObjectPool* pool = ObjectPool::Instance();
    const GameManager* game = GameManager::Instance();
    if (minionPrefab == nullptr || pool == nullptr || game == nullptr)
    {
        return;
    }
    const UpgradeManager& upgrades = UpgradeManager::InstanceOrDefault();
    const int32_t critChance = SaturateToInt32(int64_t{upgrades.upgradePropMinionCritSummon} *
                                               upgrades.upgradeLevelMinionCritSummon);
    Runtime::Random& random = Runtime::GameRandom();
    for (int32_t i = 0; i < count; ++i)
    {
        Engine::SceneObject* object = pool->GetObject(minionPrefab, true);
        auto* minion = object != nullptr ? object->GetComponent<Gameplay::GameplayMinion>() : nullptr;
        if (minion == nullptr)
        {
            continue;
        }
        if (const auto stars = game->MinionStarLevelDict.find(ObjectPool::PoolKey(minionPrefab->Name()));
            stars != game->MinionStarLevelDict.end())
        {
            minion->currentStars = stars->second;
            minion->RefreshHpAndAtk();
        }
        if (game->spawnZone)
        {
            const Engine::Bounds2D zone = game->spawnZone->Bounds();
            // Drawn one after the other so that a seed replays the same places.
            const float x = random.Range(zone.min.x, zone.max.x);
            const float y = random.Range(zone.min.y, zone.max.y);
            object->GetTransform().SetPosition({x, y});
        }
        if (random.Chance(critChance))
        {
            minion->Double();
        }
        minion->ActiveMinion();
    }
}

void BattleManager::CheckWin()
{
    if (isBattleFinished)
    {
        return;
    }
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_WIN);
    isBattleFinished = true;
    GetAllGoldOnTheMap();
    OnScreenOrDriver<UI::UIBattleTime>(&UI::UIBattleTime::EndTimer, &BattleRoundDriver::EndTimer);
    AdvanceLevel();
    if (UI::UIWinPanel* win = UI::UIWinPanel::Instance())
    {
        win->Show();
    }
    SaveGame();
}

void BattleManager::AdvanceLevel()
{
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr)
    {
        return;
    }
    UI::UIWinPanel* win = UI::UIWinPanel::Instance();
    Engine::SceneObject* unlocked = levels->MinionUnlockedBy(levels->currentLevel);
    if (win != nullptr)
    {
        win->SetNewContent(nullptr);
        if (unlocked != nullptr)
        {
            win->SetNewContent(unlocked);
        }
    }
    else
    {
        // Without the win panel (headless play) the unlock it would show still happens.
        LevelManager::UnlockMinion(unlocked);
    }
    const bool worldCleared = levels->AdvanceAfterWin();
    if (win != nullptr)
    {
        win->lastLevel = worldCleared;
    }
}

void BattleManager::CheckLose()
{
    if (isBattleFinished)
    {
        return;
    }
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_LOSE);
    isBattleFinished = true;
    GetAllGoldOnTheMap();
    OnScreenOrDriver<UI::UIBattleTime>(&UI::UIBattleTime::EndTimer, &BattleRoundDriver::EndTimer);
    if (UI::UILosePanel* lose = UI::UILosePanel::Instance())
    {
        lose->Show();
    }
    SaveGame();
}

void BattleManager::EndBattle()
{
    PlayMusic(menuBgm);
    if (UI::UIStagePanel* stage = UI::UIStagePanel::Instance())
    {
        stage->Show();
    }
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->Hide();
    }
    if (UI::UIWinPanel* win = UI::UIWinPanel::Instance())
    {
        win->Hide();
    }
    if (UI::UILosePanel* lose = UI::UILosePanel::Instance())
    {
        lose->Hide();
    }
    OnScreenOrDriver<UI::UIBattleTime>(&UI::UIBattleTime::Hide, &BattleRoundDriver::Hide);
    // A banner still open (the battle given up while it stood) must not announce its round later.
    OnScreenOrDriver<UI::UIBattlePhasePanel>(&UI::UIBattlePhasePanel::Cancel,
                                             &BattleRoundDriver::CancelBanner);
    SetNavigationMask(false);
}

void BattleManager::ChangeCost(int32_t count)
{
    usedCost = SaturateToInt32(int64_t{usedCost} + count);
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->RefreshMp();
        battlePanel->RefreshAllCard();
    }
}

int32_t BattleManager::RemainingCost() const
{
    return SaturateToInt32(int64_t{maxCost} - usedCost);
}

bool BattleManager::AnyPlayerMinionOnTheField()
{
    const auto minions = Engine::FindObjectsOfType<Gameplay::GameplayMinion>();
    return std::any_of(minions.begin(), minions.end(),
                       [](const Gameplay::GameplayMinion* minion)
                       { return minion->group == MinionGroup::Player; });
}

void BattleManager::GetAllGoldOnTheMap()
{
    // Paying a pick-up hands it back to the pool; the list is taken before the first one goes.
    for (Gameplay::GameplayItem* item : Engine::FindObjectsOfType<Gameplay::GameplayItem>())
    {
        item->GetGoldOnBattleEnd();
    }
}

} // namespace Core
