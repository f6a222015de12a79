#pragma once

namespace Content
{

struct MinionsDef;

/// Builds every minion template with its fighting, the player's under "Prefabs/Minion/Config" and the
/// enemy's under `ENEMY_MINION_FOLDER`, and then points the releasing minions at the templates they
/// release. A minion's tree: the root on its side's layer with its rigid body, solid collider and
/// `GameplayMinion`; "Body" (the emoji, centred on the unit, idle animation, hittable trigger,
/// `GameplayBody`), "Shadow", "BodyCenter", "PickUpHuman", and the behaviours' areas. Projectiles and
/// effects must be built first.
void BuildMinionTemplates(const MinionsDef& minions);

} // namespace Content
