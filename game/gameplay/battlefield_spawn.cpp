#include "game/gameplay/battlefield_spawn.h"

#include "engine/core/scene_object.h"
#include "game/core/common/object_pool.h"
#include "game/gameplay/gameplay_unit.h"

namespace Gameplay
{

Engine::SceneObject* SpawnFromPool(const Engine::SceneObject* prefab, Engine::Vector2 position)
{
    Core::ObjectPool* pool = Core::ObjectPool::Instance();
    Engine::SceneObject* object = pool != nullptr ? pool->GetObject(prefab, true) : nullptr;
    if (object != nullptr)
    {
        object->GetTransform().SetPosition(position);
    }
    return object;
}

Engine::Vector2 AimPoint(const GameplayUnit& unit)
{
    return unit.bodyCenter ? unit.bodyCenter->GetTransform().Position() : unit.GetTransform().Position();
}

} // namespace Gameplay
