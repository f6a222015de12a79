#include "game/content/battle_content.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/content/card_recipe.h"
#include "game/content/game_content.h"
#include "game/content/human_recipes.h"
#include "game/content/level_recipe.h"
#include "game/content/tech_recipe.h"
#include "game/core/battle_manager.h"
#include "game/core/battle_round_driver.h"
#include "game/core/game_manager.h"
#include "game/core/upgrade_manager.h"

namespace Content
{

namespace
{

void SetUpBattleManager(const BattleManagerDef& def)
{
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle == nullptr)
    {
        return;
    }
    battle->maxCostPerRound = def.maxCostPerRound;
    battle->defaultExtraMaxCost = def.defaultExtraMaxCost;
}

} // namespace

void AddRoundDriver(const RoundDriverDef& def)
{
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle == nullptr)
    {
        return;
    }
    auto& driver = battle->GetSceneObject().AddComponent<Core::BattleRoundDriver>();
    driver.bannerTime = def.bannerTime;
    driver.deployTime = def.deployTime;
    driver.battleTime = def.battleTime;
}

void SetUpBattle(const GameContent& content)
{
    SetUpBattleManager(content.battle.battleManager);
    SetUpGoldPrefabs(content.humans);
    SetUpLevelManager(content.levels.levelManager);
    if (Core::UpgradeManager* upgrades = Core::UpgradeManager::Instance())
    {
        static_cast<Core::UpgradeAmounts&>(*upgrades) = content.upgrades;
    }
    SetUpRogueManager(content.techs.rogueManager);
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->minionCardPrefab = Engine::Resources::Load<Engine::SceneObject>(MINION_CARD_PATH);
    }
}

} // namespace Content
