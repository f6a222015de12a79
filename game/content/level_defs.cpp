#include "game/content/level_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

namespace
{

PlacementDef ParsePlacement(const AssetValue& entry, const std::set<std::string>& templates,
                            std::string_view kind)
{
    PlacementDef placement{.templateName = entry["template"].Reference(templates, kind),
                           .position = entry["position"].Vector2()};
    const std::optional<AssetValue> name = entry.Find("name");
    placement.name = name ? name->String() : placement.templateName;
    return placement;
}

std::vector<PlacementDef> ParsePlacements(const AssetValue& list, const std::set<std::string>& templates,
                                          std::string_view kind)
{
    std::vector<PlacementDef> placements;
    for (const AssetValue& entry : list.Items())
    {
        placements.push_back(ParsePlacement(entry, templates, kind));
    }
    return placements;
}

std::vector<TowerPlacementDef> ParseTowerPlacements(const AssetValue& list, const TemplateNames& names)
{
    const std::vector<AssetValue> entries = list.Items();
    std::vector<TowerPlacementDef> towers;
    std::set<std::string> placed;
    for (const AssetValue& entry : entries)
    {
        towers.push_back({ParsePlacement(entry, names.towers, "tower")});
        if (!placed.insert(towers.back().placement.name).second)
        {
            (entry.Find("name") ? entry["name"] : entry["template"])
                .Fail("repeats the name '" + towers.back().placement.name +
                      "' of an earlier tower of the map");
        }
    }
    // A tower may be woken by towers listed after it.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (const std::optional<AssetValue> wakers = entries[i].Find("activeList"))
        {
            towers[i].activeList = wakers->References(placed, "tower of the map");
        }
    }
    return towers;
}

BoundsDef ParseBounds(const AssetValue& value)
{
    return {
        .left = value["left"].Float(),
        .right = value["right"].Float(),
        .centerY = value["centerY"].Float(),
        .width = value["width"].Float(),
        .height = value["height"].Float(),
    };
}

/// Throws for the first entry of `list` outside the level indexes 0 to `levelCount` − 1.
void CheckLevelIndexes(const AssetValue& list, const std::vector<int32_t>& indexes, size_t levelCount)
{
    for (size_t i = 0; i < indexes.size(); ++i)
    {
        if (indexes[i] < 0 || static_cast<size_t>(indexes[i]) >= levelCount)
        {
            list.Items()[i].Fail("holds " + std::to_string(indexes[i]) + ", which is not one of the " +
                                 std::to_string(levelCount) + " levels");
        }
    }
}

LevelManagerDef ParseLevelManager(const AssetValue& value, const TemplateNames& names, size_t levelCount)
{
    LevelManagerDef def{
        .levelBoostList = value["levelBoostList"].List(&AssetValue::Float),
        .savePointLevelIdxList = value["savePointLevelIdxList"].List(&AssetValue::Int),
        .unlockMinionLevelIdxList = value["unlockMinionLevelIdxList"].List(&AssetValue::Int),
        .unlockMinionPrefabList = value["unlockMinionPrefabList"].References(names.playerMinions, "minion"),
    };
    const AssetValue boosts = value["levelBoostList"];
    if (def.levelBoostList.size() != levelCount)
    {
        boosts.Fail("holds " + std::to_string(def.levelBoostList.size()) + " entries where one per level (" +
                    std::to_string(levelCount) + ") is expected");
    }
    for (size_t i = 0; i < def.levelBoostList.size(); ++i)
    {
        if (!(def.levelBoostList[i] > 0.0f))
        {
            boosts.Items()[i].Fail("holds a strength that is not above 0");
        }
    }
    const AssetValue worlds = value["savePointLevelIdxList"];
    const std::vector<int32_t>& starts = def.savePointLevelIdxList;
    if (starts.empty() || starts.front() != 0)
    {
        worlds.Fail("must begin with the first level, 0, so that every level lies in a world");
    }
    CheckLevelIndexes(worlds, starts, levelCount);
    for (size_t i = 1; i < starts.size(); ++i)
    {
        if (starts[i] <= starts[i - 1])
        {
            worlds.Items()[i].Fail("is not above the start of the world before it");
        }
    }
    const AssetValue unlocks = value["unlockMinionLevelIdxList"];
    CheckLevelIndexes(unlocks, def.unlockMinionLevelIdxList, levelCount);
    if (def.unlockMinionLevelIdxList.size() != def.unlockMinionPrefabList.size())
    {
        unlocks.Fail("holds " + std::to_string(def.unlockMinionLevelIdxList.size()) + " levels for " +
                     std::to_string(def.unlockMinionPrefabList.size()) + " minions");
    }
    return def;
}

/// Throws for the first placement of `level` that lies outside the map's left and right edges.
void CheckInsideBounds(const AssetValue& level, const LevelDef& def)
{
    const auto check = [&](const char* list, size_t i, const PlacementDef& placement)
    {
        if (placement.position.x <= def.bounds.left || placement.position.x >= def.bounds.right)
        {
            level[list].Items()[i]["position"].Fail("lies outside the map's bounds");
        }
    };
    for (size_t i = 0; i < def.towers.size(); ++i)
    {
        check("towers", i, def.towers[i].placement);
    }
    for (size_t i = 0; i < def.enemies.size(); ++i)
    {
        check("enemies", i, def.enemies[i]);
    }
    for (size_t i = 0; i < def.humans.size(); ++i)
    {
        check("humans", i, def.humans[i]);
    }
}

} // namespace

LevelsDef ParseLevels(const AssetValue& document, const TemplateNames& names)
{
    LevelsDef levels;
    std::set<std::string> taken;
    for (const AssetValue& level : document["levels"].Items())
    {
        levels.levels.push_back({
            .name = ReadNewName(level, taken),
            .towers = ParseTowerPlacements(level["towers"], names),
            .enemies = ParsePlacements(level["enemies"], names.enemyMinions, "enemy minion"),
            .humans = ParsePlacements(level["humans"], names.humans, "human"),
            .bounds = ParseBounds(level["bounds"]),
        });
        CheckInsideBounds(level, levels.levels.back());
    }
    if (levels.levels.empty())
    {
        document["levels"].Fail("holds no level");
    }
    levels.levelManager = ParseLevelManager(document["levelManager"], names, levels.levels.size());
    return levels;
}

} // namespace Content
