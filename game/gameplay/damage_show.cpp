#include "game/gameplay/damage_show.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "runtime/random.h"

#include <string>

namespace Gameplay
{

namespace
{
constexpr float DRIFT_SECONDS = 1.0f;
constexpr float DRIFT_RANGE = 1.0f;
} // namespace

void DamageShow::SetDamageText(int32_t damage, const Engine::Color& color)
{
    if (!tmp)
    {
        return;
    }
    if (!Core::GameManager::InstanceOrDefault().damageShow)
    {
        tmp->SetText({});
        return;
    }
    tmp->SetText(std::to_string(damage));
    tmp->SetColor(color);
    _timer = time;
}

void DamageShow::Drift()
{
    Engine::Transform& transform = GetTransform();
    const Engine::Vector2 position = transform.Position();
    const float offset = Runtime::GameRandom().Range(-DRIFT_RANGE, DRIFT_RANGE);
    Engine::Tweens::Move(GetSceneObject(), {position.x + offset, position.y}, DRIFT_SECONDS)
        .SetEase(Engine::Ease::InQuad);
}

void DamageShow::Update()
{
    _timer -= Engine::Time::DeltaTime();
    if (_timer <= 0.0f)
    {
        if (Core::ObjectPool* pool = Core::ObjectPool::Instance())
        {
            pool->PushObject(&GetSceneObject());
        }
    }
}

} // namespace Gameplay
