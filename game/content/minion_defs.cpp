#include "game/content/minion_defs.h"

#include "game/content/asset_reader.h"

#include <tuple>

namespace Content
{

namespace
{

using Gameplay::AttackType;
using Gameplay::MinionType;
using Gameplay::RangeType;

enum class AttackKind
{
    Melee,
    Shoot,
};

constexpr Runtime::EnumNameTable<AttackKind, 2> ATTACK_KIND_NAMES{
    {{AttackKind::Melee, "melee"}, {AttackKind::Shoot, "shoot"}}};

/// Every minion's name: minions of either side release and refer to each other.
struct MinionNames
{
    const std::set<std::string>& all;
    const TemplateNames& templates;
};

MinionNumbersDef ParseMinionNumbers(const AssetValue& value, const MinionNames& names)
{
    return {
        .isActive = value["isActive"].Bool(),
        .baseMaxHp = value["baseMaxHp"].Int(),
        .baseAttack = value["baseAttack"].Int(),
        .deadEffect = value["deadEffect"].Reference(names.templates.effects, "effect", true),
        .rangeType = value["rangeType"].Enum(RANGE_TYPE_NAMES),
        .attackType = value["attackType"].Enum(ATTACK_TYPE_NAMES),
        .minionType = value["minionType"].Enum(MINION_TYPE_NAMES),
        .mpCost = value["mpCost"].Int(),
        .spawnCount = value["spawnCount"].Int(),
        .attackInterval = value["attackInterval"].Float(),
        .ignoreMinion = value["ignoreMinion"].Bool(),
        .speed = value["speed"].Float(),
        .dashSpeed = value["dashSpeed"].Float(),
        .guardFaceLeft = value["guardFaceLeft"].Bool(),
        .deadSpawnPrefab = value["deadSpawnPrefab"].Reference(names.all, "minion", true),
        .deadSpawnCount = value["deadSpawnCount"].Int(),
        .deadAoeDamage = value["deadAoeDamage"].Float(),
        .deadAoeSize = value["deadAoeSize"].Float(),
        .refreshDeck = value["refreshDeck"].Bool(),
        .killGold = value["killGold"].Int(),
    };
}

MeleeDef ParseMelee(const AssetValue& value, const TemplateNames& names)
{
    return {
        .radius = value["radius"].Float(),
        .attackRange = value["attackRange"].Float(),
        .attackTime = value["attackTime"].Float(),
        .deBuffExDamage = value["deBuffExDamage"].Int(),
        .dieAfterAttack = value["dieAfterAttack"].Bool(),
        .aoeChance = value["aoeChance"].Int(),
        .aoeDamageModify = value["aoeDamageModify"].Float(),
        .aoeSize = value["aoeSize"].Float(),
        .attackEffect = value["attackEffect"].Reference(names.effects, "effect", true),
        .hitAudio = value["hitAudio"].String(),
    };
}

ShootDef ParseShoot(const AssetValue& value, const TemplateNames& names)
{
    return {
        .radius = value["radius"].Float(),
        .bullet = value["bullet"].Reference(names.bullets, "projectile", true),
        .shootPos = value["shootPos"].Vector2(),
        .shootAudio = value["shootAudio"].String(),
    };
}

SpawnDef ParseSpawn(const AssetValue& value, const MinionNames& names)
{
    return {
        .spawnList = value["spawnList"].References(names.all, "minion"),
        .spawnPos = value["spawnPos"].List(&AssetValue::Vector2),
        .spawnInterval = value["spawnInterval"].Float(),
    };
}

std::variant<MeleeDef, ShootDef> ParseAttack(const AssetValue& entry, const TemplateNames& names)
{
    switch (entry["attack"].Enum(ATTACK_KIND_NAMES))
    {
    case AttackKind::Melee:
        return ParseMelee(entry["melee"], names);
    case AttackKind::Shoot:
        return ParseShoot(entry["shoot"], names);
    }
    return {};
}

MinionDef ParseMinion(const AssetValue& entry, const MinionNames& names)
{
    const AssetValue idle = entry["idle"];
    const AssetValue shadow = entry["shadow"];
    MinionDef minion{
        .name = entry["name"].String(),
        .side = ReadSide(entry["side"]),
        .art = ReadEmoji(entry),
        .collider = ReadBox(entry["collider"]),
        .bodyCollider = ReadBox(entry["bodyCollider"]),
        .bodyCenter = entry["bodyCenter"].Vector2(),
        .pickUpHumanNode = entry["pickUpHumanNode"].Vector2(),
        .shadow = {shadow["offset"].Vector2(), shadow["color"].Color()},
        .idle = {idle["length"].Float(), idle["squash"].Float()},
        .minion = ParseMinionNumbers(entry["minion"], names),
        .sightRadius = entry["sight"]["radius"].Float(),
        .attack = ParseAttack(entry, names.templates),
    };
    if (const std::optional<AssetValue> motion = entry.Find("float"))
    {
        minion.floatMotion =
            MinionDef::Bobbing{(*motion)["amplitude"].Float(), (*motion)["frequency"].Float()};
    }
    if (minion.side == Core::MinionGroup::Player)
    {
        minion.pickUpRadius = entry["pickUp"]["radius"].Float();
    }
    if (const std::optional<AssetValue> costSave = entry.Find("costSave"))
    {
        minion.costSave = (*costSave)["minionType"].Enum(MINION_TYPE_NAMES);
    }
    if (const std::optional<AssetValue> spawn = entry.Find("spawn"))
    {
        minion.spawn = ParseSpawn(*spawn, names);
    }
    return minion;
}

} // namespace

MinionsDef ParseMinions(const AssetValue& document, TemplateNames& names)
{
    const AssetValue defaults = document["defaults"];
    std::vector<AssetValue> players;
    std::vector<AssetValue> enemies;
    std::set<std::string> all;
    for (auto [list, entries, taken] : {std::tuple{"minions", &players, &names.playerMinions},
                                        std::tuple{"enemies", &enemies, &names.enemyMinions}})
    {
        for (const AssetValue& entry : document[list].Items())
        {
            entries->push_back(entry.Over(defaults));
            all.insert(ReadNewName(entries->back(), *taken));
        }
    }
    const MinionNames known{all, names};
    MinionsDef minions;
    for (const AssetValue& entry : players)
    {
        minions.minions.push_back(ParseMinion(entry, known));
    }
    for (const AssetValue& entry : enemies)
    {
        minions.enemies.push_back(ParseMinion(entry, known));
    }
    return minions;
}

} // namespace Content
