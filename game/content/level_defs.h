#pragma once

#include "engine/core/vector2.h"
#include "game/content/def_parts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content
{

/// A copy of the template `templateName` placed on a map as `name` (the template's name unless the
/// entry gives one) at `position`.
struct PlacementDef
{
    std::string templateName;
    std::string name;
    Engine::Vector2 position;
};

/// A tower on a map, and the towers of the same map whose fall wakes it (none: it wakes as its
/// template says).
struct TowerPlacementDef
{
    PlacementDef placement;
    std::vector<std::string> activeList;
};

/// The map's left and right edges: their x, the y of their centre and their size.
struct BoundsDef
{
    float left = 0.0f;
    float right = 0.0f;
    float centerY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One level map.
struct LevelDef
{
    std::string name;
    std::vector<TowerPlacementDef> towers;
    std::vector<PlacementDef> enemies;
    std::vector<PlacementDef> humans;
    BoundsDef bounds;
};

/// The level set-up of the `LevelManager`: strength per level, save points and unlocks.
struct LevelManagerDef
{
    std::vector<float> levelBoostList;
    std::vector<int32_t> savePointLevelIdxList;
    std::vector<int32_t> unlockMinionLevelIdxList;
    std::vector<std::string> unlockMinionPrefabList;
};

/// The levels of assets/levels.json, in level order.
struct LevelsDef
{
    LevelManagerDef levelManager;
    std::vector<LevelDef> levels;
};

/// Reads assets/levels.json. Towers, minions and humans must be read first. Besides the fields, it
/// checks that every placement lies between the map's edges, that there is a strength for every
/// level, that the worlds begin at level 0 and ascend, and that every unlock names a level and a
/// minion.
LevelsDef ParseLevels(const AssetValue& document, const TemplateNames& names);

} // namespace Content
