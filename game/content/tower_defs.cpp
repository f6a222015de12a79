#include "game/content/tower_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

namespace
{

TowerNumbersDef ParseTowerNumbers(const AssetValue& value, const TemplateNames& names)
{
    return {
        .isActive = value["isActive"].Bool(),
        .baseMaxHp = value["baseMaxHp"].Int(),
        .baseAttack = value["baseAttack"].Int(),
        .hpRecover = value["hpRecover"].Float(),
        .rebornTime = value["rebornTime"].Float(),
        .checkWin = value["checkWin"].Bool(),
        .hideHpBar = value["hideHpBar"].Bool(),
        .hitGold = value["hitGold"].Int(),
        .deadEffect = value["deadEffect"].Reference(names.effects, "effect", true),
        .deadAudio = value["deadAudio"].String(),
    };
}

GunDef ParseGun(const AssetValue& value, const TemplateNames& names)
{
    return {
        .radius = value["radius"].Float(),
        .shootInterval = value["shootInterval"].Float(),
        .arrow = value["arrow"].Reference(names.bullets, "projectile", true),
        .offset = value["offset"].Vector2(),
        .shootAudio = value["shootAudio"].String(),
    };
}

GuardsDef ParseGuards(const AssetValue& value, const TemplateNames& names)
{
    return {value["spawnList"].References(names.enemyMinions, "enemy minion"),
            value["posts"].List(&AssetValue::Vector2)};
}

TowerDef ParseTower(const AssetValue& entry, TemplateNames& names)
{
    const AssetValue ruin = entry["ruin"];
    const AssetValue hpBar = entry["hpBar"];
    const AssetValue fires = entry["fires"];
    TowerDef tower{
        .name = ReadNewName(entry, names.towers),
        .art = ReadEmoji(entry),
        .collider = ReadBox(entry["collider"]),
        .bodyCollider = ReadBox(entry["bodyCollider"]),
        .bodyCenter = entry["bodyCenter"].Vector2(),
        .ruin = {ReadEmoji(ruin), ruin["offset"].Vector2()},
        .hpBar = {hpBar["offset"].Vector2(), hpBar["size"].Vector2(), hpBar["background"].Color()},
        .fires = {ReadEmoji(fires), fires["positions"].List(&AssetValue::Vector2)},
        .tower = ParseTowerNumbers(entry["tower"], names),
        .recover = entry["recover"].Bool(),
    };
    if (const std::optional<AssetValue> gun = entry.Find("gun"))
    {
        tower.gun = ParseGun(*gun, names);
    }
    if (const std::optional<AssetValue> guards = entry.Find("guards"))
    {
        tower.guards = ParseGuards(*guards, names);
    }
    return tower;
}

} // namespace

std::vector<TowerDef> ParseTowers(const AssetValue& document, TemplateNames& names)
{
    std::vector<TowerDef> towers;
    const AssetValue defaults = document["defaults"];
    for (const AssetValue& entry : document["towers"].Items())
    {
        towers.push_back(ParseTower(entry.Over(defaults), names));
    }
    return towers;
}

} // namespace Content
