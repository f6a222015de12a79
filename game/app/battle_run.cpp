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
    _goldBefore = game->currencyGold;
    _humansBefore = game->currencyHuman;
    const auto count = static_cast<int32_t>(levels->levelList.size());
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
    const bool won = battle.currentRoundIdx < static_cast<int32_t>(battle.maxCostPerRound.size());
    const nlohmann::ordered_json line{
        {"level", level},
        {"result", won ? "win" : "lose"},
        {"rounds", won ? battle.currentRoundIdx + 1 : static_cast<int32_t>(battle.maxCostPerRound.size())},
        {"gold", int64_t{game.currencyGold} - _goldBefore},
        {"humans", int64_t{game.currencyHuman} - _humansBefore},
        {"digest", Core::BattlefieldDigest()},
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
