#include "game/content/battle_content.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/content/asset_json.h"
#include "game/content/card_recipe.h"
#include "game/content/human_recipes.h"
#include "game/content/level_recipe.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/content/tower_recipe.h"
#include "game/core/battle_manager.h"
#include "game/core/battle_round_driver.h"
#include "game/core/game_manager.h"

#include <nlohmann/json.hpp>

namespace Content
{

namespace
{

using nlohmann::json;

void SetUpBattleManager(const json& values)
{
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle == nullptr)
    {
        return;
    }
    battle->maxCostPerRound = Read(values, "maxCostPerRound", battle->maxCostPerRound);
    battle->defaultExtraMaxCost = Read(values, "defaultExtraMaxCost", battle->defaultExtraMaxCost);
}

void AddRoundDriver(const json& values)
{
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle == nullptr)
    {
        return;
    }
    auto& driver = battle->GetSceneObject().AddComponent<Core::BattleRoundDriver>();
    driver.bannerTime = Read(values, "bannerTime", driver.bannerTime);
    driver.deployTime = Read(values, "deployTime", driver.deployTime);
    driver.battleTime = Read(values, "battleTime", driver.battleTime);
}

} // namespace

void BuildBattleTemplatesBeforeMinions(const std::string& assetsFolder)
{
    BuildProjectileTemplates(LoadAssetJson(assetsFolder, "projectiles.json"));
}

void BuildBattleTemplates(const std::string& assetsFolder)
{
    BuildTowerTemplates(LoadAssetJson(assetsFolder, "towers.json"));
    BuildHumanTemplates(LoadAssetJson(assetsFolder, "humans.json"));
    BuildLevelTemplates(LoadAssetJson(assetsFolder, "levels.json"));
    BuildMinionCardTemplate(SectionOf(LoadAssetJson(assetsFolder, "battle.json"), "minionCard"));
}

void SetUpBattle(const std::string& assetsFolder)
{
    const json battle = LoadAssetJson(assetsFolder, "battle.json");
    SetUpBattleManager(SectionOf(battle, "battleManager"));
    AddRoundDriver(SectionOf(battle, "roundDriver"));
    SetUpGoldPrefabs(LoadAssetJson(assetsFolder, "humans.json"));
    SetUpLevelManager(LoadAssetJson(assetsFolder, "levels.json"));
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->minionCardPrefab = Engine::Resources::Load<Engine::SceneObject>(MINION_CARD_PATH);
    }
}

} // namespace Content
