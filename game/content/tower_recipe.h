#pragma once

#include <string_view>
#include <vector>

namespace Content
{

struct TowerDef;

/// The resource folder of the tower templates.
inline constexpr std::string_view TOWER_FOLDER = "Prefabs/World/Tower";

/// Builds the towers under `TOWER_FOLDER`. The tree: the root on the "Tower" layer with its solid
/// footprint, `GameplayTower` and (with `recover`) `RoundRecoverBehavior`; "Body" (the emoji, the
/// hittable trigger on "EnemyBody", `GameplayBody`) holding "Parts", in world units: the "Gun" range
/// on "EnemyArea" with `GameplayTowerShooter` and the "Guards" spawner with its posts, both gone with
/// the body when the tower falls; "BodyCenter", "Ruin", "HpBar" with its "Fill", and the fire
/// effects. Enemy minions and projectiles must be built first.
void BuildTowerTemplates(const std::vector<TowerDef>& towers);

} // namespace Content
