#include "game/gameplay/gameplay_bullet.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/common/object_pool.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_unit.h"
#include "runtime/game_math.h"
#include "runtime/random.h"

#include <algorithm>
#include <cmath>

namespace Gameplay
{

namespace
{
constexpr float MIN_TURNING_SPEED = 0.01f;
} // namespace

void GameplayBullet::Awake()
{
    rigidbodyComponent = GetComponent<Engine::Rigidbody2D>();
}

Engine::Vector2 GameplayBullet::LaunchVelocity(float speed, Engine::Vector2 targetPosition,
                                               Engine::Vector2 shooterPosition)
{
    // The arc was tuned by hand against a gravity of 10; every step is single precision.
    const float dx = targetPosition.x - shooterPosition.x;
    const float dy = targetPosition.y - shooterPosition.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float c = std::fabs(dx);
    float v = std::max(dy + dist * 0.8f + speed, 0.0f);
    const float t = dist / v;
    const float h = (dy + 5.0f * t * t) / t;
    float lift = 0.0f;
    if (dy > 0.0f)
    {
        lift = dy * 1.6f + h;
        if (dy > 0.5f && c < 2.3f)
        {
            const float k = 2.3f - c;
            lift += k * k * k;
            v = std::max(v - 0.8f * k, 0.0f);
            if (c < 1.2f)
            {
                lift += (1.2f - c) * 7.0f;
            }
        }
    }
    else
    {
        lift = dy * 0.5f + 0.4f + h;
        if (c < 3.0f)
        {
            v = std::max(v - 0.6f * (3.0f - c), 0.0f);
            if (c < 1.0f)
            {
                v -= 1.0f - c;
            }
        }
    }
    const float theta = std::atan2(lift, v);
    Engine::Vector2 velocity{v * std::cos(theta), v * std::sin(theta)};
    if (dx < 0.0f)
    {
        velocity.x = -velocity.x;
    }
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y))
    {
        return Engine::Vector2::Zero();
    }
    return velocity;
}

void GameplayBullet::SetBullet(int32_t attack, Engine::Vector2 targetPosition,
                               Engine::Vector2 shooterPosition)
{
    damage = attack;
    if (rigidbodyComponent)
    {
        rigidbodyComponent->SetVelocity(LaunchVelocity(speed, targetPosition, shooterPosition));
    }
}

void GameplayBullet::LateUpdate()
{
    if (!rigidbodyComponent)
    {
        return;
    }
    const Engine::Vector2 velocity = rigidbodyComponent->Velocity();
    if (velocity.Magnitude() > MIN_TURNING_SPEED)
    {
        GetTransform().SetRotation(std::atan2(velocity.y, velocity.x) * Engine::RADIANS_TO_DEGREES);
    }
}

void GameplayBullet::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (!GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    Engine::SceneObject& touched = other.GetSceneObject();
    auto* body = touched.GetComponent<GameplayBody>();
    GameplayUnit* unit = body != nullptr ? body->unitConfig.Get() : nullptr;
    if (unit == nullptr || unit->hp <= 0 || unit->isDead)
    {
        return;
    }
    unit->TakeDamage(damage + unit->deBuffExDamage, attackerConfig.Get(), false);
    unit->deBuffExDamage += deBuffExDamage;
    if (Runtime::GameRandom().Chance(aoeChance))
    {
        AoeDamage::Create(GetTransform().Position(), &touched,
                          Runtime::MultiplyTruncate(aoeDamageModify, damage), aoeSize, attackerConfig.Get());
    }
    if (!dontDestroyAfterHit)
    {
        if (Core::ObjectPool* pool = Core::ObjectPool::Instance())
        {
            pool->PushObject(&GetSceneObject());
        }
    }
}

void FireBullet(const Engine::SceneObject* bulletPrefab, Engine::Vector2 from, GameplayUnit& attacker,
                Engine::Vector2 aim)
{
    Engine::SceneObject* object = SpawnFromPool(bulletPrefab, from);
    auto* bullet = object != nullptr ? object->GetComponent<GameplayBullet>() : nullptr;
    if (bullet == nullptr)
    {
        return;
    }
    bullet->attackerConfig = &attacker;
    bullet->SetBullet(attacker.attack, aim, from);
}

} // namespace Gameplay
