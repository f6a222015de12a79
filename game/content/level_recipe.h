#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Content
{

/// Builds the level maps of assets/levels.json under "Prefabs/World/Levels", in level order: a root
/// with `GameplayLevel`, the towers (each named, placed, and told which towers wake it), the enemy
/// minions and humans placed with the map, and the map's left and right edges on the "MapBound"
/// layer. Towers, minions and humans must be built first.
void BuildLevelTemplates(const nlohmann::json& levels);

/// Hands the level set-up of assets/levels.json (strength per level, worlds, unlocks) to the
/// `LevelManager`.
void SetUpLevelManager(const nlohmann::json& levels);

} // namespace Content
