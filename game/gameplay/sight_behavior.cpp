#include "game/gameplay/sight_behavior.h"

#include "engine/physics/collider_2d.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/round_spawn_behavior.h"

namespace Gameplay
{

void SightBehavior::OnEnable()
{
    if (minionConfig)
    {
        _ignoreMinion = minionConfig->ignoreMinion;
    }
}

void SightBehavior::OnTriggerEnter2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    if (!PassesAreaFilter(object, _ignoreMinion) || !targetList.Add(object) || !minionConfig)
    {
        return;
    }
    if (minionConfig->moveTarget)
    {
        return;
    }
    if (auto* unit = object.GetComponent<GameplayUnit>())
    {
        Follow(*unit);
    }
}

void SightBehavior::OnTriggerExit2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    targetList.Remove(object);
    if (minionConfig && minionConfig->moveTarget && &minionConfig->moveTarget->GetSceneObject() == &object)
    {
        SetNearestTarget();
    }
}

void SightBehavior::SetNearestTarget()
{
    if (!minionConfig)
    {
        return;
    }
    minionConfig->moveTarget.Reset();
    // An object without a unit still sets the best distance: a later, farther unit does not win.
    targetList.ForEachNearer(GetTransform().Position(),
                             [this](Engine::SceneObject& object)
                             {
                                 if (auto* unit = object.GetComponent<GameplayUnit>())
                                 {
                                     Follow(*unit);
                                 }
                             });
}

void SightBehavior::Follow(GameplayUnit& unit)
{
    minionConfig->moveTarget = &unit;
    RoundSpawnBehavior* spawner = minionConfig->guardParent.Get();
    if (spawner != nullptr && spawner->towerConfig && spawner->towerConfig->isActive)
    {
        minionConfig->ActiveGroup(&unit);
    }
}

} // namespace Gameplay
