#include "game/gameplay/gameplay_unit.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/common/object_pool.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/gameplay/damage_show.h"

namespace Gameplay
{

void GameplayUnit::UnitAwake()
{
    colliderComponent = GetComponent<Engine::Collider2D>();
    if (colliderComponent)
    {
        colliderConfigSize = colliderComponent->Bounds().Size();
    }
}

void GameplayUnit::TakeDamage(int32_t /*damage*/, GameplayUnit* /*attackerConfig*/, bool /*isAoe*/)
{
    if (!sprite)
    {
        return;
    }
    Engine::Tweens::Color(*sprite, Core::Palette::Current().hitFlash, FLASH_SECONDS)
        .OnComplete([this] { ShineEnd(); });
}

void GameplayUnit::ShineEnd()
{
    if (sprite)
    {
        Engine::Tweens::Color(*sprite, Engine::Color::White(), FLASH_SECONDS);
    }
}

bool GameplayUnit::IsPlayerHit(const GameplayUnit* attackerConfig)
{
    return attackerConfig != nullptr && attackerConfig->group == Core::MinionGroup::Player;
}

void GameplayUnit::ShowDamageNumber(int32_t dealt, const GameplayUnit* attackerConfig) const
{
    Core::ObjectPool* pool = Core::ObjectPool::Instance();
    const Core::GameManager* game = Core::GameManager::Instance();
    if (pool == nullptr || game == nullptr)
    {
        return;
    }
    Engine::SceneObject* number = pool->GetObject(game->damageShowPrefab.Get(), true);
    if (number == nullptr)
    {
        return;
    }
    const Engine::SceneObject& anchor = bodyCenter ? *bodyCenter : GetSceneObject();
    number->GetTransform().SetPosition(anchor.GetTransform().Position());
    if (auto* show = number->GetComponent<DamageShow>())
    {
        show->SetDamageText(dealt, IsPlayerHit(attackerConfig) ? Core::Palette::Current().damageByPlayer
                                                               : Core::Palette::Current().damageToPlayer);
        show->MakeRoom();
        show->Drift();
    }
}

} // namespace Gameplay
