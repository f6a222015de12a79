#pragma once

#include "engine/core/color.h"
#include "game/content/def_parts.h"
#include "game/gameplay/gameplay_minion.h"
#include "runtime/enum_names.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Content
{

/// The names the minion enumerations are written by in the assets.
inline constexpr Runtime::EnumNameTable<Gameplay::RangeType, 2> RANGE_TYPE_NAMES{
    {{Gameplay::RangeType::Melee, "Melee"}, {Gameplay::RangeType::Range, "Range"}}};
inline constexpr Runtime::EnumNameTable<Gameplay::AttackType, 2> ATTACK_TYPE_NAMES{
    {{Gameplay::AttackType::Single, "Single"}, {Gameplay::AttackType::Aoe, "Aoe"}}};
inline constexpr Runtime::EnumNameTable<Gameplay::MinionType, 2> MINION_TYPE_NAMES{
    {{Gameplay::MinionType::None, "None"}, {Gameplay::MinionType::Demon, "Demon"}}};

/// The numbers of a `GameplayMinion`. An empty `deadEffect` or `deadSpawnPrefab` stands for none.
struct MinionNumbersDef
{
    bool isActive = false;
    int32_t baseMaxHp = 0;
    int32_t baseAttack = 0;
    std::string deadEffect;
    Gameplay::RangeType rangeType = Gameplay::RangeType::Melee;
    Gameplay::AttackType attackType = Gameplay::AttackType::Single;
    Gameplay::MinionType minionType = Gameplay::MinionType::None;
    int32_t mpCost = 0;
    int32_t spawnCount = 0;
    float attackInterval = 0.0f;
    bool ignoreMinion = false;
    float speed = 0.0f;
    float dashSpeed = 0.0f;
    bool guardFaceLeft = false;
    std::string deadSpawnPrefab;
    int32_t deadSpawnCount = 0;
    float deadAoeDamage = 0.0f;
    float deadAoeSize = 0.0f;
    bool refreshDeck = false;
    int32_t killGold = 0;
};

/// A melee range: its radius and the `AttackBehavior` numbers, with the names of its hit effect and
/// sound.
struct MeleeDef
{
    float radius = 0.0f;
    float attackRange = 0.0f;
    float attackTime = 0.0f;
    int32_t deBuffExDamage = 0;
    bool dieAfterAttack = false;
    int32_t aoeChance = 0;
    float aoeDamageModify = 0.0f;
    float aoeSize = 0.0f;
    std::string attackEffect;
    std::string hitAudio;
};

/// A shooting range: its radius, the projectile, where shots leave and their sound.
struct ShootDef
{
    float radius = 0.0f;
    std::string bullet;
    Engine::Vector2 shootPos;
    std::string shootAudio;
};

/// A minion that releases others: one minion name per slot and the slot's place.
struct SpawnDef
{
    std::vector<std::string> spawnList;
    std::vector<Engine::Vector2> spawnPos;
    float spawnInterval = 0.0f;
};

/// One minion template of assets/minions.json: its picture and shapes, its idle animation (a squash
/// of the body by `squash` over `length` seconds), its numbers and its behaviours.
struct MinionDef
{
    struct Idle
    {
        float length = 0.0f;
        float squash = 0.0f;
    };
    /// The body's bobbing (`FloatMotion`).
    struct Bobbing
    {
        float amplitude = 0.0f;
        float frequency = 0.0f;
    };
    struct Shadow
    {
        Engine::Vector2 offset;
        Engine::Color color;
    };

    std::string name;
    Core::MinionGroup side = Core::MinionGroup::Player;
    EmojiDef art;
    BoxDef collider;
    BoxDef bodyCollider;
    Engine::Vector2 bodyCenter;
    Engine::Vector2 pickUpHumanNode;
    Shadow shadow;
    Idle idle;
    std::optional<Bobbing> floatMotion;
    MinionNumbersDef minion;
    float sightRadius = 0.0f;
    std::variant<MeleeDef, ShootDef> attack;
    /// The radius of the human pick-up area; the player's minions only.
    std::optional<float> pickUpRadius;
    /// Cards of minions of this type cost less while this minion is on the field.
    std::optional<Gameplay::MinionType> costSave;
    std::optional<SpawnDef> spawn;
};

/// The minions of assets/minions.json: the player's and the enemy's.
struct MinionsDef
{
    std::vector<MinionDef> minions;
    std::vector<MinionDef> enemies;
};

/// Reads assets/minions.json (each entry laid over "defaults"); its names join
/// `names.playerMinions` and `names.enemyMinions`. Effects and projectiles must be read first.
MinionsDef ParseMinions(const AssetValue& document, TemplateNames& names);

} // namespace Content
