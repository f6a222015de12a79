#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"

#include <cstdint>

namespace Engine
{
class Rigidbody2D;
}

namespace Gameplay
{

class GameplayUnit;

/// A projectile of a shooting tower or a ranged minion: launched on a hand-tuned arc toward the
/// target's body, it flies under gravity, turned along its flight, and hurts the first body it touches.
class GameplayBullet : public Engine::ComponentBase<GameplayBullet>
{
public:
    /// Who fired it.
    Engine::Ref<GameplayUnit> attackerConfig;
    /// Damage, set when fired.
    int32_t damage = 0;
    /// Base launch speed, world units per second (set-up).
    float speed = 5.0f;
    /// Added to the victim's `deBuffExDamage` per hit.
    int32_t deBuffExDamage = 0;
    /// It flies on after a hit instead of going back to the pool.
    bool dontDestroyAfterHit = false;
    /// Chance of an area ring per hit, in ten-thousandths.
    int32_t aoeChance = 0;
    /// Ring damage as a multiple of `damage`.
    float aoeDamageModify = 1.0f;
    float aoeSize = 0.0f;
    /// Its dynamic body, found at creation.
    Engine::Ref<Engine::Rigidbody2D> rigidbodyComponent;

    /// Arms the projectile with `attack` and launches it from `shooterPosition` toward
    /// `targetPosition`. A launch that has no finite direction (the target on the shooter) leaves the
    /// projectile to fall.
    void SetBullet(int32_t attack, Engine::Vector2 targetPosition, Engine::Vector2 shooterPosition);
    /// The launch velocity `SetBullet` gives a projectile of base speed `speed`.
    static Engine::Vector2 LaunchVelocity(float speed, Engine::Vector2 targetPosition,
                                          Engine::Vector2 shooterPosition);

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

/// The enemy's projectile.
class GameplayEnemyBullet final : public Engine::ComponentBase<GameplayEnemyBullet, GameplayBullet>
{
};

/// The player's projectile.
class GameplayMinionBullet final : public Engine::ComponentBase<GameplayMinionBullet, GameplayBullet>
{
};

/// Takes a projectile of `bulletPrefab` from the pool at `from`, fired by `attacker` with its attack at
/// `aim`. Nothing when the template is missing or carries no projectile.
void FireBullet(const Engine::SceneObject* bulletPrefab, Engine::Vector2 from, GameplayUnit& attacker,
                Engine::Vector2 aim);

} // namespace Gameplay
