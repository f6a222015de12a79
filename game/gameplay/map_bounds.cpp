#include "game/gameplay/map_bounds.h"

#include "engine/physics/collider_2d.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_minion.h"

namespace Gameplay
{

void MapBounds::OnTriggerEnter2D(Engine::Collider2D& other)
{
    // Minions touch the edge with their bodies, which tell whose they are.
    const auto* body = other.GetSceneObject().GetComponent<GameplayBody>();
    GameplayUnit* unit = body != nullptr ? body->unitConfig.Get() : nullptr;
    auto* minion = dynamic_cast<GameplayMinion*>(unit);
    if (minion == nullptr)
    {
        minion = other.GetSceneObject().GetComponent<GameplayMinion>();
    }
    if (minion != nullptr)
    {
        minion->Die();
    }
}

} // namespace Gameplay
