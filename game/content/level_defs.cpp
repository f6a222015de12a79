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

LevelManagerDef ParseLevelManager(const AssetValue& value, const TemplateNames& names)
{
    return {
        .levelBoostList = value["levelBoostList"].List(&AssetValue::Float),
        .savePointLevelIdxList = value["savePointLevelIdxList"].List(&AssetValue::Int),
        .unlockMinionLevelIdxList = value["unlockMinionLevelIdxList"].List(&AssetValue::Int),
        .unlockMinionPrefabList = value["unlockMinionPrefabList"].References(names.playerMinions, "minion"),
    };
}

} // namespace

LevelsDef ParseLevels(const AssetValue& document, const TemplateNames& names)
{
    LevelsDef levels{.levelManager = ParseLevelManager(document["levelManager"], names)};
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
    }
    return levels;
}

} // namespace Content
