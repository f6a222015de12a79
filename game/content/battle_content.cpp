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

void SetUpUpgradeManager(const UpgradeManagerDef& def)
{
    Core::UpgradeManager* upgrades = Core::UpgradeManager::Instance();
    if (upgrades == nullptr)
    {
        return;
    }
    upgrades->upgradeCost = def.upgradeCost;
    upgrades->upgradePropMinionMaxHp = def.upgradePropMinionMaxHp;
    upgrades->upgradePropMinionAtk = def.upgradePropMinionAtk;
    upgrades->upgradePropMinionDef = def.upgradePropMinionDef;
    upgrades->upgradePropMinionCritSummon = def.upgradePropMinionCritSummon;
    upgrades->upgradePropGold = def.upgradePropGold;
    upgrades->upgradePropLegendTech = def.upgradePropLegendTech;
    upgrades->upgradePropPlayerMaxCost = def.upgradePropPlayerMaxCost;
    upgrades->upgradePropDeBuffMaxHp = def.upgradePropDeBuffMaxHp;
    upgrades->upgradePropDeBuffAtk = def.upgradePropDeBuffAtk;
}

} // namespace

void SetUpBattle(const GameContent& content)
{
    SetUpBattleManager(content.battle.battleManager);
    AddRoundDriver(content.battle.roundDriver);
    SetUpGoldPrefabs(content.humans);
    SetUpLevelManager(content.levels.levelManager);
    SetUpUpgradeManager(content.upgrades);
    SetUpRogueManager(content.techs.rogueManager);
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->minionCardPrefab = Engine::Resources::Load<Engine::SceneObject>(MINION_CARD_PATH);
    }
}

} // namespace Content
