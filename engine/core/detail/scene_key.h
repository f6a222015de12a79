#pragma once

namespace Engine
{
class Component;
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::Detail
{

class FrameLists;

/// The pass that the scene, its objects, its components and the scene's frame lists show each other for
/// the bookkeeping operations meant for them alone (attaching, activating, listing, destroying). Only
/// they can make one, so an operation that takes a `SceneKey` is out of reach of every other caller.
class SceneKey
{
private:
    friend class Engine::Component;
    friend class Engine::Scene;
    friend class Engine::SceneObject;
    friend class FrameLists;

    SceneKey() = default;
};

} // namespace Engine::Detail
