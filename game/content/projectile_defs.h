#pragma once

#include "game/content/def_parts.h"
#include "game/content/effect_defs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content
{

/// A projectile: its side, picture, trigger radius, flight (launch speed, gravity, lifetime before a
/// miss goes back to the pool) and what a hit does.
struct BulletDef
{
    std::string name;
    Core::MinionGroup side = Core::MinionGroup::Player;
    /// The picture drawn in code ("fx/arrow"), drawn flying right, and its length in world units.
    std::string sprite;
    float artSize = 0.0f;
    float radius = 0.0f;
    float speed = 0.0f;
    float gravityScale = 0.0f;
    float lifeTime = 0.0f;
    int32_t deBuffExDamage = 0;
    bool dontDestroyAfterHit = false;
    int32_t aoeChance = 0;
    float aoeDamageModify = 0.0f;
    float aoeSize = 0.0f;
};

/// The projectiles of assets/projectiles.json and the hit and fall effects listed beside them.
struct ProjectilesDef
{
    std::vector<BulletDef> bullets;
    std::vector<TimedEffectDef> effects;
};

/// Reads assets/projectiles.json (each bullet laid over "defaults"); its names join `names.bullets`
/// and `names.effects`.
ProjectilesDef ParseProjectiles(const AssetValue& document, TemplateNames& names);

} // namespace Content
