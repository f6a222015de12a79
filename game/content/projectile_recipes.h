#pragma once

#include <string_view>

namespace Content
{

struct ProjectilesDef;

/// The resource folder of the projectile templates.
inline constexpr std::string_view BULLET_FOLDER = "Prefabs/Bullet";

/// Builds the projectiles under `BULLET_FOLDER` and their hit and fall effects under `EFFECT_FOLDER`.
/// A projectile: a dynamic body under gravity on its side's bullet layer, a trigger circle, its emoji
/// turned along the flight, and a lifetime that returns a miss to the pool.
void BuildProjectileTemplates(const ProjectilesDef& projectiles);

} // namespace Content
