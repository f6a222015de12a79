#pragma once

#include "engine/core/vector2.h"
#include "engine/tween/tween.h"

namespace Engine
{
class SceneObject;
}

namespace Gameplay
{

/// How far, how high and how long a battlefield object jumps when it lands on the field.
struct JumpSpread
{
    /// Largest offset from the start in x and in y, either way.
    Engine::Vector2 range;
    float heightMin = 1.0f;
    float heightMax = 1.2f;
    float seconds = 0.5f;
};

/// One jump of `object` from where it is to a uniformly random point within `spread.range` of it, at a
/// uniformly random height. The offsets and the height are drawn from the game's random source one
/// after the other (x, y, height), so a seed replays the same jump.
Engine::Tween RandomJump(Engine::SceneObject& object, const JumpSpread& spread);

} // namespace Gameplay
