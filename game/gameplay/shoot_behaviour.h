#pragma once

#include "game/gameplay/attack_range_behavior.h"

namespace Engine
{
class AudioClip;
}

namespace Gameplay
{

/// A minion's ranged attack range: shoots projectiles at the nearest target.
class ShootBehaviour : public Engine::ComponentBase<ShootBehaviour, AttackRangeBehavior>
{
public:
    /// Projectile template.
    Engine::Ref<Engine::SceneObject> bulletPrefab;
    /// Where projectiles leave; the range itself without one.
    Engine::Ref<Engine::SceneObject> shootPos;
    const Engine::AudioClip* shootAudio = nullptr;

    /// Fires one projectile at the target's body with the owner's attack, if the target can still be
    /// hit.
    void Shoot();

protected:
    void Act() override { Shoot(); }
};

} // namespace Gameplay
