#include "engine/core/scene.h"

#include "runtime/errors.h"

namespace Engine
{
namespace
{
Scene* s_current = nullptr;
} // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    Teardown();
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

Scene& Scene::Current()
{
    if (s_current == nullptr)
    {
        throw Runtime::InvalidOperationException(
            "No scene is installed: make an engine host (or install a scene with Scene::SetCurrent) before "
            "creating, finding or destroying scene objects");
    }
    return *s_current;
}

Scene* Scene::CurrentOrNull()
{
    return s_current;
}

void Scene::SetCurrent(Scene* scene)
{
    s_current = scene;
}

std::vector<SceneObject*> Scene::AllObjects(bool includeInactive) const
{
    std::vector<SceneObject*> found;
    VisitInSceneOrder([&found](SceneObject& object) { found.push_back(&object); }, includeInactive);
    return found;
}

void Scene::RunPendingStarts()
{
    _hooks.Enter();
    _frameLists.RunStarts();
    FinishHooks();
}

// The per-frame passes release nothing themselves (the end of the frame does), but close up the lists
// once no pass is running.

void Scene::RunFixedUpdates()
{
    _hooks.Enter();
    _frameLists.RunFixedUpdates();
    if (_hooks.Leave())
    {
        _frameLists.Compact();
    }
}

void Scene::RunUpdates()
{
    _hooks.Enter();
    _frameLists.RunUpdates();
    if (_hooks.Leave())
    {
        _frameLists.Compact();
    }
}

void Scene::RunLateUpdates()
{
    _hooks.Enter();
    _frameLists.RunLateUpdates();
    if (_hooks.Leave())
    {
        _frameLists.Compact();
    }
}

void Scene::RunRoutines()
{
    _hooks.Enter();
    _routines.Run();
    FinishHooks();
}

} // namespace Engine
