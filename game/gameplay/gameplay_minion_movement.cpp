#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/palette.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/random_jump.h"

#include <algorithm>

namespace Gameplay
{

namespace
{

constexpr float RECOVER_SECONDS = 1.0f;
constexpr float GUARD_HOLD_DISTANCE = 0.02f;
constexpr float NO_POST_SQUARED_LENGTH = 1e-10f;
constexpr JumpSpread MINION_JUMP_IN{{0.5f, 0.35f}, 1.0f, 1.2f, 0.5f};

const char* const STATE_CARRYING = "送俘虏";
const char* const STATE_FIGHTING = "战斗中";
const char* const STATE_CHASING = "向目标移动，目标=";
const char* const STATE_MARCHING = "友军，向右走";
const char* const STATE_NO_POST = "无守备，原地不动";
const char* const STATE_HOLDING = "守卫，驻守中";
const char* const STATE_TO_POST = "守卫，去守备点";

} // namespace

void GameplayMinion::Update()
{
    if (sprite)
    {
        sprite->SetSortingOrder(Core::SortingOrder(GetTransform().Position().y));
    }
    if (isFreeze)
    {
        return;
    }
    if (!isActive && sprite)
    {
        sprite->SetColor(Core::Palette::Current().dormant);
    }
    _recoverTimer += Engine::Time::DeltaTime();
    if (_recoverTimer >= RECOVER_SECONDS)
    {
        _recoverTimer = 0.0f;
        hp = std::min(maxHp, hp + Core::RogueManager::InstanceOrDefault().roguePropMinionRecover);
    }
    Move();
}

float GameplayMinion::SpeedFactor() const
{
    if (group != Core::MinionGroup::Player)
    {
        return 1.0f;
    }
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    return 1.0f + rogue.roguePropMinionSpeedModify +
           (rangeType == RangeType::Melee ? rogue.roguePropMeleeMinionSpeedModify : 0.0f);
}

void GameplayMinion::Move()
{
    const float walk = speed * SpeedFactor();
    const Engine::Vector2 position = GetTransform().Position();
    GameplayUnit* target = moveTarget.Get();
    if (isReturning)
    {
        SetColliderEnabled(false);
        SetVelocity({-walk, 0.0f}, true);
        moveState = STATE_CARRYING;
    }
    else if (isAttacking)
    {
        SetColliderEnabled(true);
        SetVelocity(Engine::Vector2::Zero(), false);
        moveState = STATE_FIGHTING;
    }
    else if (target != nullptr && target->GetSceneObject().ActiveInHierarchy() && target->hp > 0 &&
             !target->isDead && isActive)
    {
        const Engine::Vector2 direction = (target->GetTransform().Position() - position).Normalized();
        SetVelocity(direction * (walk + dashSpeed), true);
        moveState = STATE_CHASING + target->GetSceneObject().Name();
    }
    else if (group == Core::MinionGroup::Player)
    {
        SetVelocity({walk, 0.0f}, true);
        moveState = STATE_MARCHING;
    }
    else if (guardPosition.SqrMagnitude() < NO_POST_SQUARED_LENGTH)
    {
        SetVelocity(Engine::Vector2::Zero(), false);
        moveState = STATE_NO_POST;
    }
    else if (Engine::Vector2::Distance(position, guardPosition) <= GUARD_HOLD_DISTANCE)
    {
        SetColliderEnabled(true);
        SetVelocity(Engine::Vector2::Zero(), false);
        if (sprite)
        {
            sprite->SetFlipX(guardFaceLeft);
        }
        moveState = STATE_HOLDING;
    }
    else
    {
        SetColliderEnabled(false);
        SetVelocity((guardPosition - position).Normalized() * walk, true);
        moveState = STATE_TO_POST;
    }
}

void GameplayMinion::SetVelocity(Engine::Vector2 velocity, bool faceMovement)
{
    if (_rigidbody)
    {
        _rigidbody->SetVelocity(velocity);
    }
    if (faceMovement && sprite)
    {
        sprite->SetFlipX(velocity.x < 0.0f);
    }
}

void GameplayMinion::SetColliderEnabled(bool enabled)
{
    if (colliderComponent)
    {
        colliderComponent->SetEnabled(enabled);
    }
}

void GameplayMinion::DoJumpAnim()
{
    isFreeze = true;
    SetColliderEnabled(false);
    RandomJump(GetSceneObject(), MINION_JUMP_IN)
        .OnComplete(
            [this]
            {
                isFreeze = false;
                SetColliderEnabled(true);
                ActiveMinion();
            });
}

void GameplayMinion::SetColliderSize(float targetSizeModify, float time)
{
    if (!colliderComponent)
    {
        return;
    }
    // A resize that starts while another runs takes over from it, so the offset of the collider at
    // rest is the one restored however often the size changes.
    if (_resizeTween.IsActive())
    {
        _resizeTween.Kill();
    }
    else
    {
        _restOffset = colliderComponent->Offset();
    }
    const Engine::Vector2 targetSize = colliderConfigSize * targetSizeModify;
    if (auto* box = dynamic_cast<Engine::BoxCollider2D*>(colliderComponent.Get()))
    {
        _resizeTween = Engine::Tweens::Value(this, box->Size(), targetSize, time,
                                             [box](Engine::Vector2 size)
                                             {
                                                 box->SetSize(size);
                                                 box->SetOffset(size * 0.5f);
                                             });
    }
    else if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(colliderComponent.Get()))
    {
        _resizeTween =
            Engine::Tweens::Value(this, circle->Radius(), std::max(targetSize.x, targetSize.y) * 0.5f, time,
                                  [circle](float radius) { circle->SetRadius(radius); });
    }
    else
    {
        return;
    }
    _resizeTween.OnComplete([this] { EndColliderResize(); });
}

void GameplayMinion::EndColliderResize()
{
    if (colliderComponent)
    {
        colliderComponent->SetOffset(_restOffset);
    }
    if (_rigidbody)
    {
        _rigidbody->SetBodyType(isAttacking ? Engine::RigidbodyType2D::Kinematic
                                            : Engine::RigidbodyType2D::Dynamic);
    }
}

} // namespace Gameplay
