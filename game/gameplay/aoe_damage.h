#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"

#include <cstdint>

namespace Engine
{
class SceneObject;
class SpriteRenderer;
} // namespace Engine

namespace Gameplay
{

class GameplayUnit;

/// The area-damage ring: hurts once every unit of the other side within its circle, then fades away
/// and returns to the pool.
class AoeDamage : public Engine::ComponentBase<AoeDamage>
{
public:
    /// The body already hit directly by the blow that caused the ring; spared by the ring. Empty for
    /// rings from deaths.
    Engine::Ref<Engine::SceneObject> target;
    /// The ring's image.
    Engine::Ref<Engine::SpriteRenderer> sprite;

    /// Takes a ring from the pool (`GameManager.aoePrefab`), places it at `position` with `target` and
    /// runs it. Nothing happens when the pool or the template is missing.
    static void Create(Engine::Vector2 position, Engine::SceneObject* target, int32_t damage, float size,
                       GameplayUnit* attackerConfig);

    /// Scales the ring to `size` and deals `damage` (plus each victim's `deBuffExDamage`) as area damage
    /// to every living unit overlapping the circle of diameter `size`, except units of the attacker's
    /// side and the unit whose body is `target`.
    void Run(int32_t damage, float size, GameplayUnit* attackerConfig);

    void OnEnable() override;
};

} // namespace Gameplay
