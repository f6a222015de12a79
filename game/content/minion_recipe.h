#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Content
{

/// Builds the template of one minion from its entry of assets/minions.json (already laid over the
/// file's defaults) and registers it as "<folder>/<name>". The tree: the root on the side's layer with
/// its rigid body, solid collider and `GameplayMinion`; "Body" (the emoji of "art" at "artSize" world
/// units, centred on the unit, idle animation, hittable trigger, `GameplayBody`), "Shadow",
/// "BodyCenter" and "PickUpHuman".
Engine::SceneObject& BuildMinionTemplate(const nlohmann::json& entry, std::string_view folder);

/// Points each built template's dead-spawn at the template of that name (player minions first, then
/// enemies); a name without template leaves it empty.
void LinkDeadSpawns(const std::vector<Engine::SceneObject*>& templates,
                    const std::vector<nlohmann::json>& entries);

} // namespace Content
