#pragma once

namespace Engine
{
class SceneObject;
}

namespace Content
{

struct MinionDef;

/// Gives a built minion template its fighting: the areas "Sight" and "Attack" (a melee or a shooting
/// range) on its side's area layer, the player's "HumanPickUpArea", and the optional cost saving and
/// releasing (whose slots the caller points at their templates once every minion is built).
/// Projectiles and hit effects must be built first.
void AddMinionBehaviours(Engine::SceneObject& root, const MinionDef& def);

} // namespace Content
