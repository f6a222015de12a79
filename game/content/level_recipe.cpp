#include "game/content/level_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/content/human_recipes.h"
#include "game/content/level_defs.h"
#include "game/content/recipe_parts.h"
#include "game/content/tower_recipe.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_level.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/map_bounds.h"

#include <map>
#include <string>

namespace Content
{

namespace
{

constexpr std::string_view BOUND_LAYER = "MapBound";

/// A copy of "<folder>/<template>" under `root` where the placement says, or null.
Engine::SceneObject* Place(Engine::SceneObject& root, std::string_view folder, const PlacementDef& placement,
                           const std::string& levelName)
{
    Engine::SceneObject* original = FindTemplate(folder, placement.templateName, levelName);
    if (original == nullptr)
    {
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*original, &root);
    copy.SetName(placement.name);
    copy.GetTransform().SetLocalPosition(placement.position);
    return &copy;
}

void PlaceTowers(Engine::SceneObject& root, const std::vector<TowerPlacementDef>& towers,
                 const std::string& levelName)
{
    std::map<std::string, Gameplay::GameplayTower*> byName;
    for (const TowerPlacementDef& tower : towers)
    {
        if (Engine::SceneObject* copy = Place(root, TOWER_FOLDER, tower.placement, levelName))
        {
            byName[copy->Name()] = copy->GetComponent<Gameplay::GameplayTower>();
        }
    }
    for (const TowerPlacementDef& tower : towers)
    {
        const auto woken = byName.find(tower.placement.name);
        if (woken == byName.end() || woken->second == nullptr)
        {
            continue;
        }
        for (const std::string& waker : tower.activeList)
        {
            if (const auto found = byName.find(waker); found != byName.end())
            {
                woken->second->activeList.emplace_back(found->second);
            }
        }
    }
}

void PlaceBounds(Engine::SceneObject& root, const BoundsDef& bounds)
{
    const Engine::Vector2 size{bounds.width, bounds.height};
    for (const auto& [name, x] : {std::pair{"LeftBound", bounds.left}, std::pair{"RightBound", bounds.right}})
    {
        Engine::SceneObject& edge = AddNode(root, name, {x, bounds.centerY});
        edge.SetLayer(BOUND_LAYER);
        auto& box = edge.AddComponent<Engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        edge.AddComponent<Gameplay::MapBounds>();
    }
}

void BuildLevel(const LevelDef& level)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(level.name);
    root.AddComponent<Gameplay::GameplayLevel>();
    PlaceTowers(root, level.towers, level.name);
    for (const PlacementDef& enemy : level.enemies)
    {
        Place(root, ENEMY_MINION_FOLDER, enemy, level.name);
    }
    for (const PlacementDef& human : level.humans)
    {
        Place(root, HUMAN_FOLDER, human, level.name);
    }
    PlaceBounds(root, level.bounds);
    Engine::Resources::Register(std::string(Core::LevelManager::LEVEL_FOLDER) + "/" + level.name, root);
}

} // namespace

void BuildLevelTemplates(const LevelsDef& levels)
{
    for (const LevelDef& level : levels.levels)
    {
        BuildLevel(level);
    }
}

void SetUpLevelManager(const LevelManagerDef& def)
{
    Core::LevelManager* manager = Core::LevelManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    manager->levelBoostList = def.levelBoostList;
    manager->savePointLevelIdxList = def.savePointLevelIdxList;
    manager->unlockMinionLevelIdxList = def.unlockMinionLevelIdxList;
    manager->unlockMinionPrefabList.clear();
    for (const std::string& name : def.unlockMinionPrefabList)
    {
        manager->unlockMinionPrefabList.emplace_back(
            FindTemplate(Core::GameManager::MINION_CONFIG_FOLDER, name, "the level list"));
    }
}

} // namespace Content
