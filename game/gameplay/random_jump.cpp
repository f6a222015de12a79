#include "game/gameplay/random_jump.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "runtime/random.h"

namespace Gameplay
{

Engine::Tween RandomJump(Engine::SceneObject& object, const JumpSpread& spread)
{
    Runtime::Random& random = Runtime::GameRandom();
    const float offsetX = random.Range(-spread.range.x, spread.range.x);
    const float offsetY = random.Range(-spread.range.y, spread.range.y);
    const float height = random.Range(spread.heightMin, spread.heightMax);
    const Engine::Vector2 to = object.GetTransform().Position() + Engine::Vector2{offsetX, offsetY};
    return Engine::Tweens::Jump(object, to, height, 1, spread.seconds);
}

} // namespace Gameplay
