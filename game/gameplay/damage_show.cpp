#include "game/gameplay/damage_show.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "runtime/random.h"

#include <cmath>
#include <string>

namespace Gameplay
{

namespace
{
constexpr float DRIFT_SECONDS = 1.0f;
constexpr float DRIFT_RANGE = 1.0f;
/// How wide a number is taken to be, in lines of its text: two digits and their outline.
constexpr float NUMBER_WIDTH_IN_LINES = 1.6f;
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

void DamageShow::MakeRoom()
{
    if (!tmp || tmp->Text().empty())
    {
        return;
    }
    const float line = tmp->Style().fontSize;
    const Engine::Vector2 text = tmp->GetTransform().Position();
    const Engine::Vector2 root = GetTransform().Position();
    // The number's text may stand above its object (it rises); the lift moves the object.
    float y = text.y;
    const auto shown = Engine::FindObjectsOfType<DamageShow>();
    for (bool lifted = true; lifted;)
    {
        lifted = false;
        for (const DamageShow* other : shown)
        {
            if (other == this || !other->tmp || other->tmp->Text().empty())
            {
                continue;
            }
            const Engine::Vector2 there = other->tmp->GetTransform().Position();
            const float above = there.y + line;
            // Only ever upwards, so that the search ends whatever the rounding of the sums.
            if (std::abs(there.x - text.x) < line * NUMBER_WIDTH_IN_LINES && std::abs(there.y - y) < line &&
                above > y)
            {
                y = above;
                lifted = true;
            }
        }
    }
    GetTransform().SetPosition({root.x, root.y + (y - text.y)});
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
