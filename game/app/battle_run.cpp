#include "game/app/battle_run.h"

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "game/app/startup_error.h"
#include "game/core/battle_auto_summon.h"
#include "game/core/battle_manager.h"
#include "game/core/battlefield_digest.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/tutorial/tutorial_system.h"

#include <nlohmann/json.hpp>

namespace ProjectTarn
{

std::string BattleReport::Line(bool saved) const
{
    const nlohmann::ordered_json line{
        {"level", level},       {"result", result}, {"rounds", rounds}, {"gold", gold},
        {"idleGold", idleGold}, {"humans", humans}, {"digest", digest}, {"save", saved ? "ok" : "failed"},
    };
    return line.dump();
}

void BattleRun::Update()
{
    // The managers start in the first frame; the battle begins once they have.
    if (!_begun)
    {
        Begin();
        return;
    }
    const Core::BattleManager* battle = Core::BattleManager::Instance();
    if (report != nullptr && !report->Finished() && battle != nullptr && battle->isBattleFinished)
    {
        const bool won = battle->currentRoundIdx < static_cast<int32_t>(battle->maxCostPerRound.size());
        Fill(won ? "win" : "lose");
        if (finished)
        {
            finished(*report);
            return;
        }
        Engine::Application::Quit();
    }
}

void BattleRun::OnApplicationQuit()
{
    if (_begun && report != nullptr && !report->Finished())
    {
        Fill("unfinished");
    }
}

void BattleRun::Begin()
{
    _begun = true;
    Core::LevelManager* levels = Core::LevelManager::Instance();
    Core::BattleManager* battle = Core::BattleManager::Instance();
    const Core::GameManager* game = Core::GameManager::Instance();
    if (levels == nullptr || battle == nullptr || game == nullptr)
    {
        return;
    }
    if (prepare)
    {
        prepare();
    }
    _goldBefore = game->currencyGold;
    _idleGoldBefore = game->idleGoldPaid;
    _humansBefore = game->currencyHuman;
    levels->currentLevel = level - 1;
    levels->LoadLevel(levels->currentLevel);
    Engine::SceneObject& player = Engine::SceneObject::Create("BattleAutoSummon", &GetSceneObject());
    player.AddComponent<Core::BattleAutoSummon>().MakeDeck();
    // The built-in summoner plays as a player who has seen the tutorials: none of them pauses it.
    Core::TutorialSystem::CompleteAll();
    battle->StartBattle(0);
}

void BattleRun::Fill(std::string result)
{
    const Core::BattleManager& battle = Core::BattleManager::InstanceOrDefault();
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    const auto roundCount = static_cast<int32_t>(battle.maxCostPerRound.size());
    report->level = level;
    // A lost battle has played every round; otherwise the rounds begun so far count.
    report->rounds = result == "lose" ? roundCount : std::min(battle.currentRoundIdx + 1, roundCount);
    report->result = std::move(result);
    report->idleGold = game.idleGoldPaid - _idleGoldBefore;
    report->gold = int64_t{game.currencyGold} - _goldBefore - report->idleGold;
    report->humans = int64_t{game.currencyHuman} - _humansBefore;
    report->digest = Core::BattlefieldDigest();
}

BattleRun& StartBattleRun(int level, BattleReport& report)
{
    Core::LevelManager* levels = Core::LevelManager::Instance();
    if (levels != nullptr)
    {
        levels->LoadLevelConfig();
        const auto count = static_cast<size_t>(levels->LevelCount());
        if (static_cast<size_t>(level) > count)
        {
            throw SwitchError("bad value for --battle: " + std::to_string(level) + "; the game has " +
                              std::to_string(count) + (count == 1 ? " level" : " levels"));
        }
    }
    auto& run = Engine::SceneObject::Create("BattleRun").AddComponent<BattleRun>();
    run.level = level;
    run.report = &report;
    report.level = level;
    return run;
}

} // namespace ProjectTarn
