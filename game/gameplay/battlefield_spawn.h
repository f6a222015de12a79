#pragma once

#include "engine/core/vector2.h"

namespace Engine
{
class SceneObject;
}

namespace Gameplay
{

class GameplayUnit;

/// An object of `prefab` from the pool, placed at `position`; null when the template or the pool is
/// missing.
Engine::SceneObject* SpawnFromPool(const Engine::SceneObject* prefab, Engine::Vector2 position);

/// Where hits on `unit` are aimed and shown: its `bodyCenter`, or the unit itself without one.
Engine::Vector2 AimPoint(const GameplayUnit& unit);

} // namespace Gameplay
