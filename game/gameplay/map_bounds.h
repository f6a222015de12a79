#pragma once

#include "engine/core/component.h"

namespace Gameplay
{

/// An edge of the map: a minion whose body enters it dies there (a carrier thus brings its human
/// home).
class MapBounds : public Engine::ComponentBase<MapBounds>
{
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

} // namespace Gameplay
