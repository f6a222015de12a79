#pragma once

namespace Content
{

struct LevelManagerDef;
struct LevelsDef;

/// Builds the level maps under "Prefabs/World/Levels", in level order: a root with `GameplayLevel`,
/// the towers (each named, placed, and told which towers wake it), the enemy minions and humans
/// placed with the map, and the map's left and right edges on the "MapBound" layer. Towers, minions
/// and humans must be built first.
void BuildLevelTemplates(const LevelsDef& levels);

/// Hands the level set-up (strength per level, save points, unlocks) to the `LevelManager`.
void SetUpLevelManager(const LevelManagerDef& manager);

} // namespace Content
