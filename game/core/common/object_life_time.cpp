#include "game/core/common/object_life_time.h"

#include "engine/core/time.h"
#include "game/core/common/object_pool.h"

namespace Core
{

void ObjectLifeTime::OnEnable()
{
    _timer = time;
}

void ObjectLifeTime::Update()
{
    _timer -= Engine::Time::DeltaTime();
    if (_timer > 0.0f)
    {
        return;
    }
    if (destroy)
    {
        Engine::Destroy(GetSceneObject());
    }
    else if (ObjectPool* pool = ObjectPool::Instance())
    {
        pool->PushObject(&GetSceneObject());
    }
}

} // namespace Core
