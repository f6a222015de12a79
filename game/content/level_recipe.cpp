#include "game/content/level_recipe.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/content/asset_json.h"
#include "game/content/human_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/content/tower_recipe.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_level.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/map_bounds.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Content
{

namespace
{

using nlohmann::json;

constexpr std::string_view BOUND_LAYER = "MapBound";

/// A copy of "<folder>/<template>" under `root` at the entry's position, or null.
Engine::SceneObject* Place(Engine::SceneObject& root, std::string_view folder, const json& entry,
                           const std::string& levelName)
{
    Engine::SceneObject* original = FindTemplate(folder, Read<std::string>(entry, "template", {}), levelName);
    if (original == nullptr)
    {
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*original, &root);
    copy.SetName(Read<std::string>(entry, "name", original->Name()));
    copy.GetTransform().SetLocalPosition(ReadVector2(entry.value("position", json())));
    return &copy;
}

void PlaceTowers(Engine::SceneObject& root, const json& towers, const std::string& levelName)
{
    std::map<std::string, Gameplay::GameplayTower*> byName;
    for (const json& entry : towers)
    {
        if (Engine::SceneObject* tower = Place(root, TOWER_FOLDER, entry, levelName))
        {
            byName[tower->Name()] = tower->GetComponent<Gameplay::GameplayTower>();
        }
    }
    for (const json& entry : towers)
    {
        const auto tower = byName.find(Read<std::string>(entry, "name", {}));
        if (tower == byName.end() || tower->second == nullptr)
        {
            continue;
        }
        for (const json& waker : entry.value("activeList", json::array()))
        {
            const auto found = waker.is_string() ? byName.find(waker.get<std::string>()) : byName.end();
            if (found == byName.end())
            {
                Engine::Log::Warning("Game assets: level " + levelName + " wakes " + tower->first +
                                     " by the unknown tower " + waker.dump());
                continue;
            }
            tower->second->activeList.emplace_back(found->second);
        }
    }
}

void PlaceBounds(Engine::SceneObject& root, const json& bounds)
{
    const float centerY = Read(bounds, "centerY", 0.0f);
    const Engine::Vector2 size{Read(bounds, "width", 1.0f), Read(bounds, "height", 10.0f)};
    for (const auto& [name, key] : {std::pair{"LeftBound", "left"}, std::pair{"RightBound", "right"}})
    {
        Engine::SceneObject& edge = AddNode(root, name, {Read(bounds, key, 0.0f), centerY});
        edge.SetLayer(BOUND_LAYER);
        auto& box = edge.AddComponent<Engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        edge.AddComponent<Gameplay::MapBounds>();
    }
}

void BuildLevel(const json& level)
{
    const std::string name = Read<std::string>(level, "name", "Level");
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.AddComponent<Gameplay::GameplayLevel>();
    PlaceTowers(root, level.value("towers", json::array()), name);
    for (const json& enemy : level.value("enemies", json::array()))
    {
        Place(root, ENEMY_MINION_FOLDER, enemy, name);
    }
    for (const json& human : level.value("humans", json::array()))
    {
        Place(root, HUMAN_FOLDER, human, name);
    }
    PlaceBounds(root, SectionOf(level, "bounds"));
    Engine::Resources::Register(std::string(Core::LevelManager::LEVEL_FOLDER) + "/" + name, root);
}

std::vector<Engine::Ref<Engine::SceneObject>> MinionTemplates(const json& names)
{
    std::vector<Engine::Ref<Engine::SceneObject>> templates;
    for (const json& name : names.is_array() ? names : json::array())
    {
        templates.emplace_back(FindTemplate(Core::GameManager::MINION_CONFIG_FOLDER,
                                            name.is_string() ? name.get<std::string>() : std::string(),
                                            "the level list"));
    }
    return templates;
}

} // namespace

void BuildLevelTemplates(const json& levels)
{
    for (const json& level : levels.value("levels", json::array()))
    {
        BuildLevel(level);
    }
}

void SetUpLevelManager(const json& levels)
{
    Core::LevelManager* manager = Core::LevelManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    const json& values = SectionOf(levels, "levelManager");
    manager->levelBoostList = Read(values, "levelBoostList", manager->levelBoostList);
    manager->savePointLevelIdxList = Read(values, "savePointLevelIdxList", manager->savePointLevelIdxList);
    manager->unlockMinionLevelIdxList =
        Read(values, "unlockMinionLevelIdxList", manager->unlockMinionLevelIdxList);
    manager->unlockMinionPrefabList = MinionTemplates(values.value("unlockMinionPrefabList", json::array()));
}

} // namespace Content
