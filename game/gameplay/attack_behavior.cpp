#include "game/gameplay/attack_behavior.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manager.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_minion.h"
#include "runtime/game_math.h"
#include "runtime/random.h"

namespace Gameplay
{

namespace
{
constexpr float WALKING_COLLIDER = 0.1f;
constexpr float FIGHTING_COLLIDER = 1.0f;
constexpr float COLLIDER_SECONDS = 0.5f;
constexpr float SAME_PLACE = 1e-5f;
} // namespace

void AttackBehavior::OnEnable()
{
    // A blow cut short by a death leaves the body where the lunge had taken it.
    if (Engine::SceneObject* body = Body())
    {
        body->GetTransform().SetLocalPosition(Engine::Vector2::Zero());
    }
    AttackRangeBehavior::OnEnable();
}

void AttackBehavior::OnFightingChanged(bool fighting)
{
    if (minionConfig)
    {
        minionConfig->SetColliderSize(fighting ? FIGHTING_COLLIDER : WALKING_COLLIDER, COLLIDER_SECONDS);
    }
}

Engine::SceneObject* AttackBehavior::Body() const
{
    return minionConfig && minionConfig->sprite ? &minionConfig->sprite->GetSceneObject() : nullptr;
}

void AttackBehavior::Attack()
{
    attackTarget = target;
    Engine::SceneObject* body = Body();
    if (!attackTarget || body == nullptr)
    {
        HitTarget();
        return;
    }
    FaceTarget(*attackTarget);
    const Engine::Vector2 toTarget =
        attackTarget->GetTransform().Position() - body->GetTransform().Position();
    const Engine::Vector2 direction =
        toTarget.Magnitude() < SAME_PLACE ? Engine::Vector2::Zero() : toTarget.Normalized();
    // The lunge is on the minion itself, so that its death stops the blow.
    Engine::Tweens::LocalMove(*body, direction * attackRange, attackTime * 0.5f)
        .SetTarget(minionConfig->GetSceneObject())
        .OnComplete([this] { HitTarget(); });
}

void AttackBehavior::HitTarget()
{
    if (Engine::SceneObject* body = Body())
    {
        Engine::Tweens::LocalMove(*body, Engine::Vector2::Zero(), attackTime * 0.5f)
            .SetTarget(minionConfig->GetSceneObject());
    }
    GameplayUnit* victim = LivingUnitOrDrop(attackTarget.Get());
    if (victim == nullptr || !minionConfig)
    {
        return;
    }
    GameplayMinion& owner = *minionConfig;
    victim->TakeDamage(owner.attack + victim->deBuffExDamage, &owner, false);
    SpawnFromPool(attackEffect.Get(), AimPoint(*victim));
    victim->deBuffExDamage += deBuffExDamage;
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(hitAudio);
    }
    if (Runtime::GameRandom().Chance(aoeChance))
    {
        AoeDamage::Create(victim->GetTransform().Position(),
                          victim->sprite ? &victim->sprite->GetSceneObject() : nullptr,
                          Runtime::MultiplyTruncate(aoeDamageModify, owner.attack), aoeSize, &owner);
    }
    // The blow may have set off deaths that took the owner with them.
    if (dieAfterAttack && !owner.isDead)
    {
        owner.Die();
    }
}

} // namespace Gameplay
