#include "game/app/catalogue.h"

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/app/tool_log.h"
#include "game/content/asset_error.h"
#include "game/content/game_scene.h"
#include "game/content/minion_defs.h"
#include "game/core/common/object_pool.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/gameplay_human.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/gameplay_tower_shooter.h"
#include "game/gameplay/map_bounds.h"
#include "game/gameplay/round_spawn_behavior.h"
#include "game/ui/tech_config.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <unistd.h>
#include <vector>

namespace ProjectTarn
{

namespace
{

using nlohmann::ordered_json;

template <typename E, size_t N> std::string NameOf(const Runtime::EnumNameTable<E, N>& names, E value)
{
    return std::string(Runtime::NameOfEnum(names, value).value_or(""));
}

std::string NameOf(const Engine::Ref<Engine::SceneObject>& object)
{
    return object ? Core::ObjectPool::PoolKey(object->Name()) : std::string();
}

/// `value` as the shortest decimal that reads back as the same float ("1.2", not 1.2000000476837158).
ordered_json Number(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

ordered_json Numbers(const std::vector<float>& values)
{
    ordered_json list = ordered_json::array();
    for (const float value : values)
    {
        list.push_back(Number(value));
    }
    return list;
}

ordered_json Point(Engine::Vector2 point)
{
    return ordered_json::array({Number(point.x), Number(point.y)});
}

ordered_json MinionSetUp(const Gameplay::GameplayMinion& minion)
{
    return {
        {"baseMaxHp", minion.baseMaxHp},
        {"baseAttack", minion.baseAttack},
        {"mpCost", minion.mpCost},
        {"spawnCount", minion.spawnCount},
        {"rangeType", NameOf(Content::RANGE_TYPE_NAMES, minion.rangeType)},
        {"attackType", NameOf(Content::ATTACK_TYPE_NAMES, minion.attackType)},
        {"minionType", NameOf(Content::MINION_TYPE_NAMES, minion.minionType)},
        {"attackInterval", Number(minion.attackInterval)},
        {"speed", Number(minion.speed)},
        {"dashSpeed", Number(minion.dashSpeed)},
        {"ignoreMinion", minion.ignoreMinion},
        {"deadSpawnPrefab", NameOf(minion.deadSpawnPrefab)},
        {"deadSpawnCount", minion.deadSpawnCount},
        {"deadAoeDamage", Number(minion.deadAoeDamage)},
        {"deadAoeSize", Number(minion.deadAoeSize)},
        {"refreshDeck", minion.refreshDeck},
        {"killGold", minion.killGold},
    };
}

ordered_json TowerSetUp(const Gameplay::GameplayTower& tower)
{
    ordered_json setUp{
        {"baseMaxHp", tower.baseMaxHp},
        {"baseAttack", tower.baseAttack},
        {"isActive", tower.isActive},
        {"hpRecover", Number(tower.hpRecover)},
        {"rebornTime", Number(tower.rebornTime)},
        {"checkWin", tower.checkWin},
        {"hideHpBar", tower.hideHpBar},
        {"hitGold", tower.hitGold},
    };
    if (const auto* gun = tower.GetComponentInChildren<Gameplay::GameplayTowerShooter>(true))
    {
        setUp["gun"] = {{"shootInterval", Number(gun->shootInterval)}, {"arrow", NameOf(gun->arrowPrefab)}};
    }
    if (const auto* guards = tower.GetComponentInChildren<Gameplay::RoundSpawnBehavior>(true))
    {
        ordered_json squad = ordered_json::array();
        for (const auto& guard : guards->spawnList)
        {
            squad.push_back(NameOf(guard));
        }
        setUp["guards"] = squad;
    }
    ordered_json wakers = ordered_json::array();
    for (const auto& waker : tower.activeList)
    {
        if (waker)
        {
            wakers.push_back(waker->GetSceneObject().Name());
        }
    }
    setUp["activeList"] = wakers;
    return setUp;
}

/// A placed object of a map: its name and place, with the numbers of a tower.
ordered_json Placement(const Engine::SceneObject& object)
{
    ordered_json placed{{"name", object.Name()}, {"position", Point(object.GetTransform().LocalPosition())}};
    if (const auto* tower = object.GetComponent<Gameplay::GameplayTower>())
    {
        placed["setUp"] = TowerSetUp(*tower);
    }
    return placed;
}

ordered_json LevelSetUp(const Engine::SceneObject& map, int32_t index, const Core::LevelManager& levels)
{
    ordered_json towers = ordered_json::array();
    ordered_json enemies = ordered_json::array();
    ordered_json humans = ordered_json::array();
    ordered_json bounds = ordered_json::array();
    for (const Engine::SceneObject* child : map.Children())
    {
        if (child->GetComponent<Gameplay::GameplayTower>() != nullptr)
        {
            towers.push_back(Placement(*child));
        }
        else if (child->GetComponent<Gameplay::GameplayMinion>() != nullptr)
        {
            enemies.push_back(Placement(*child));
        }
        else if (child->GetComponent<Gameplay::GameplayHuman>() != nullptr)
        {
            humans.push_back(Placement(*child));
        }
        else if (child->GetComponent<Gameplay::MapBounds>() != nullptr)
        {
            bounds.push_back(Placement(*child));
        }
    }
    const Core::WorldStage place = levels.GetWorldStageAndTotalLevels(index);
    const auto boost = static_cast<size_t>(index) < levels.levelBoostList.size()
                           ? Number(levels.levelBoostList[static_cast<size_t>(index)])
                           : ordered_json();
    const Engine::SceneObject* unlock = levels.MinionUnlockedBy(index);
    return {
        {"index", index},
        {"world", place.world},
        {"stage", place.stage},
        {"levelBoost", boost},
        {"unlocksMinion", unlock != nullptr ? ordered_json(unlock->Name()) : ordered_json()},
        {"towers", towers},
        {"enemies", enemies},
        {"humans", humans},
        {"bounds", bounds},
    };
}

ordered_json TechSetUp(const Engine::SceneObject& object, UI::TechConfig& tech)
{
    ordered_json amounts = ordered_json::object();
    for (const UI::TechAmount& amount : tech.Amounts())
    {
        if (const auto* whole = std::get_if<int32_t*>(&amount.value))
        {
            amounts[std::string(amount.name)] = **whole;
        }
        else
        {
            amounts[std::string(amount.name)] = Number(*std::get<float*>(amount.value));
        }
    }
    return {
        {"kind", tech.Kind()},
        {"isLegend", tech.isLegend},
        {"weight", Core::RogueManager::InstanceOrDefault().TechWeight(object)},
        {"amounts", amounts},
    };
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

ordered_json ManagersSetUp()
{
    const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    ordered_json unlocks = ordered_json::array();
    for (size_t i = 0; i < levels.unlockMinionLevelIdxList.size() && i < levels.unlockMinionPrefabList.size();
         ++i)
    {
        unlocks.push_back({{"level", levels.unlockMinionLevelIdxList[i]},
                           {"minion", NameOf(levels.unlockMinionPrefabList[i])}});
    }
    ordered_json upgradeAmounts{
        {"upgradeCost", upgrades.upgradeCost},
        {"upgradePropMinionMaxHp", Number(upgrades.upgradePropMinionMaxHp)},
        {"upgradePropMinionAtk", Number(upgrades.upgradePropMinionAtk)},
        {"upgradePropMinionDef", upgrades.upgradePropMinionDef},
        {"upgradePropMinionCritSummon", upgrades.upgradePropMinionCritSummon},
        {"upgradePropGold", Number(upgrades.upgradePropGold)},
        {"upgradePropLegendTech", Number(upgrades.upgradePropLegendTech)},
        {"upgradePropPlayerMaxCost", upgrades.upgradePropPlayerMaxCost},
        {"upgradePropDeBuffMaxHp", Number(upgrades.upgradePropDeBuffMaxHp)},
        {"upgradePropDeBuffAtk", Number(upgrades.upgradePropDeBuffAtk)},
    };
    return {
        {"levelManager",
         {{"savePointLevelIdxList", levels.savePointLevelIdxList},
          {"levelBoostList", Numbers(levels.levelBoostList)},
          {"unlocks", unlocks}}},
        {"upgradeManager", upgradeAmounts},
        {"rogueManager",
         {{"normalWeight", rogue.normalWeight},
          {"legendWeight", rogue.legendWeight},
          {"goldPerTech", rogue.goldPerTech},
          {"bonePrefab", NameOf(rogue.bonePrefab)},
          {"deathBombSize", Number(rogue.deathBombSize)}}},
    };
}

} // namespace

ordered_json ResourceCatalogue()
{
    ordered_json folders = ordered_json::array();
    std::vector<std::string> order;
    const std::string levelFolder(Core::LevelManager::LEVEL_FOLDER);
    int32_t levelIndex = 0;
    for (Engine::Object* item : Engine::Resources::LoadAll(""))
    {
        auto* object = dynamic_cast<Engine::SceneObject*>(item);
        if (object == nullptr)
        {
            continue;
        }
        const std::string folder = FolderOf(Engine::Resources::PathOf(*object));
        const auto at = std::find(order.begin(), order.end(), folder);
        if (at == order.end())
        {
            order.push_back(folder);
            folders.push_back({{"folder", folder}, {"templates", ordered_json::array()}});
        }
        ordered_json& templates =
            folders[static_cast<size_t>(std::find(order.begin(), order.end(), folder) - order.begin())]
                   ["templates"];
        ordered_json entry{{"name", object->Name()}};
        if (folder == levelFolder)
        {
            entry["setUp"] = LevelSetUp(*object, levelIndex++, Core::LevelManager::InstanceOrDefault());
        }
        else if (const auto* minion = object->GetComponent<Gameplay::GameplayMinion>())
        {
            entry["setUp"] = MinionSetUp(*minion);
        }
        else if (const auto* tower = object->GetComponent<Gameplay::GameplayTower>())
        {
            entry["setUp"] = TowerSetUp(*tower);
        }
        else if (auto* tech = object->GetComponent<UI::TechConfig>())
        {
            entry["setUp"] = TechSetUp(*object, *tech);
        }
        templates.push_back(entry);
    }
    ordered_json catalogue{{"folders", folders}};
    catalogue.update(ManagersSetUp());
    return catalogue;
}

int PrintCatalogue(const std::string& assetsFolder, std::ostream& out, std::ostream& err)
{
    // The catalogue shows the shipped content, never a player's save: the game is built in a data
    // folder of its own and never started.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tarn-catalogue-" + std::to_string(::getpid()));
    Engine::ApplicationInfo info;
    info.dataPath = dataDir.string();
    info.assetsPath = assetsFolder;
    Engine::Application::Configure(info);
    KeepOnlyProblemsInLog();
    int code = 0;
    try
    {
        Engine::HeadlessPlatform platform;
        Content::GameScene game(assetsFolder);
        out << ResourceCatalogue().dump(2) << '\n';
    }
    catch (const Content::AssetError& error)
    {
        err << "tarn: " << error.Message() << '\n';
        code = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return code;
}

} // namespace ProjectTarn
