#include "game/app/battle_run.h"

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "game/core/battle_auto_summon.h"
#include "game/core/battle_manager.h"
#include "game/core/battlefield_digest.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace ProjectTarn
{

void BattleRun::Update()
{
    // The managers start in the first frame; the battle begins once they have.
    if (!_begun)
    {
        Begin();
        return;
    }
    const Core::BattleManager* battle = Core::BattleManager::Instance();
    if (!_reported && battle != nullptr && battle->isBattleFinished)
    {
        Report();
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
    const int32_t count = levels->LevelCount();
    levels->currentLevel = count > 0 ? (level - 1) % count : 0;
    levels->LoadLevel(levels->currentLevel);
    Engine::SceneObject& player = Engine::SceneObject::Create("BattleAutoSummon", &GetSceneObject());
    player.AddComponent<Core::BattleAutoSummon>().MakeDeck();
    battle->StartBattle(0);
}

void BattleRun::Report()
{
    _reported = true;
    const Core::BattleManager& battle = *Core::BattleManager::Instance();
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    const auto roundCount = static_cast<int32_t>(battle.maxCostPerRound.size());
    BattleResult result;
    result.level = level;
    result.won = battle.currentRoundIdx < roundCount;
    result.rounds = result.won ? battle.currentRoundIdx + 1 : roundCount;
    result.idleGold = game.idleGoldPaid - _idleGoldBefore;
    result.gold = int64_t{game.currencyGold} - _goldBefore - result.idleGold;
    result.humans = int64_t{game.currencyHuman} - _humansBefore;
    result.digest = Core::BattlefieldDigest();
    if (finished)
    {
        finished(result);
        return;
    }
    const nlohmann::ordered_json line{
        {"level", result.level},   {"result", result.won ? "win" : "lose"}, {"rounds", result.rounds},
        {"gold", result.gold},     {"idleGold", result.idleGold},           {"humans", result.humans},
        {"digest", result.digest},
    };
    (output != nullptr ? *output : std::cout) << line.dump() << std::endl;
    Engine::Application::Quit();
}

BattleRun& StartBattleRun(int level)
{
    auto& run = Engine::SceneObject::Create("BattleRun").AddComponent<BattleRun>();
    run.level = level;
    return run;
}

} // namespace ProjectTarn
