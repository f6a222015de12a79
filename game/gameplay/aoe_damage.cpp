#include "game/gameplay/aoe_damage.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/common/object_pool.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_unit.h"

#include <vector>

namespace Gameplay
{

namespace
{
constexpr float RING_COLOR_SECONDS = 1.0f;
constexpr float RING_FADE_SECONDS = 1.2f;
} // namespace

void AoeDamage::Create(Engine::Vector2 position, Engine::SceneObject* target, int32_t damage, float size,
                       GameplayUnit* attackerConfig)
{
    Core::ObjectPool* pool = Core::ObjectPool::Instance();
    const Core::GameManager* game = Core::GameManager::Instance();
    if (pool == nullptr || game == nullptr)
    {
        return;
    }
    Engine::SceneObject* ring = pool->GetObject(game->aoePrefab.Get(), true);
    AoeDamage* aoe = ring != nullptr ? ring->GetComponent<AoeDamage>() : nullptr;
    if (aoe == nullptr)
    {
        return;
    }
    ring->GetTransform().SetPosition(position);
    aoe->target = target;
    aoe->Run(damage, size, attackerConfig);
}

void AoeDamage::Run(int32_t damage, float size, GameplayUnit* attackerConfig)
{
    GetTransform().SetLocalScale(size);
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::CurrentOrNull();
    if (world == nullptr)
    {
        return;
    }
    // Victims may die and go back to the pool while the ring works through the list.
    std::vector<Engine::Ref<Engine::Collider2D>> hits;
    for (Engine::Collider2D* collider : world->OverlapCircleAll(GetTransform().Position(), size * 0.5f))
    {
        hits.emplace_back(collider);
    }
    const Engine::Ref<GameplayUnit> attacker = attackerConfig;
    for (const auto& hit : hits)
    {
        if (!hit)
        {
            continue;
        }
        auto* unit = hit->GetSceneObject().GetComponent<GameplayUnit>();
        if (unit == nullptr || unit->hp <= 0 || unit->isDead)
        {
            continue;
        }
        if (attacker && unit->group == attacker->group)
        {
            continue;
        }
        if (unit->sprite && target && &unit->sprite->GetSceneObject() == target.Get())
        {
            continue;
        }
        unit->TakeDamage(damage + unit->deBuffExDamage, attacker.Get(), true);
    }
}

void AoeDamage::OnEnable()
{
    GetTransform().SetLocalScale(1.0f);
    if (!sprite)
    {
        return;
    }
    sprite->SetColor(Core::Palette::Current().aoeRingStart);
    Engine::Tweens::Color(*sprite, Core::Palette::Current().aoeRingEnd, RING_COLOR_SECONDS);
    // Started after the colour tween so that its alpha is written last in every frame.
    Engine::Tweens::Fade(*sprite, 0.0f, RING_FADE_SECONDS)
        .OnComplete(
            [this]
            {
                if (Core::ObjectPool* pool = Core::ObjectPool::Instance())
                {
                    pool->PushObject(&GetSceneObject());
                }
            });
}

} // namespace Gameplay
