#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Content
{

/// Gives a built minion template its fighting from its entry of assets/minions.json: the areas
/// "Sight" and "Attack" (a melee or a shooting range, per "attack") on its side's area layer, the
/// player's "HumanPickUpArea", and the optional cost saving ("costSave") and releasing ("spawn"; its
/// templates are linked by `LinkSpawnBehaviours`). Projectiles and hit effects must be built first.
void AddMinionBehaviours(Engine::SceneObject& root, const nlohmann::json& entry);

/// Points each releasing minion's slots at the minion templates of those names (player minions
/// first, then enemies); unknown names are logged and their slots stay empty.
void LinkSpawnBehaviours(const std::vector<Engine::SceneObject*>& templates,
                         const std::vector<nlohmann::json>& entries);

} // namespace Content
