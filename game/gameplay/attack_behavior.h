#pragma once

#include "game/gameplay/attack_range_behavior.h"

#include <cstdint>

namespace Engine
{
class AudioClip;
}

namespace Gameplay
{

/// A minion's melee range: the body lunges at the nearest target and strikes it, weakening it and
/// sometimes starting an area ring. The owner's collider is small while it walks and full while it
/// fights.
class AttackBehavior : public Engine::ComponentBase<AttackBehavior, AttackRangeBehavior>
{
public:
    /// Hit effect template, put at the victim's body.
    Engine::Ref<Engine::SceneObject> attackEffect;
    /// How far the body lunges toward the victim.
    float attackRange = 0.3f;
    /// Seconds of a whole blow, lunge out and back.
    float attackTime = 0.25f;
    /// Added to the victim's `deBuffExDamage` by each blow.
    int32_t deBuffExDamage = 0;
    const Engine::AudioClip* hitAudio = nullptr;
    /// The owner dies after its first blow.
    bool dieAfterAttack = false;
    /// Chance of an area ring per blow, in ten-thousandths.
    int32_t aoeChance = 0;
    /// Ring damage as a multiple of the owner's attack.
    float aoeDamageModify = 1.0f;
    float aoeSize = 0.0f;
    /// The target of the blow in progress.
    Engine::Ref<Engine::SceneObject> attackTarget;

    /// Starts a blow at the current target: the lunge, then `HitTarget`.
    void Attack();
    /// Ends the blow: the body comes back and the target, if it can still be hit, takes it.
    void HitTarget();

    void OnEnable() override;

protected:
    void Act() override { Attack(); }
    void OnFightingChanged(bool fighting) override;

private:
    Engine::SceneObject* Body() const;
};

} // namespace Gameplay
