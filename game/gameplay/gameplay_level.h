#pragma once

#include "engine/core/component.h"

namespace Gameplay
{

/// The root of a level map. Humans placed with the map stand still until the first round of a battle
/// on it opens (the round banner closes); then each of them starts its jump-in and runs about.
class GameplayLevel : public Engine::ComponentBase<GameplayLevel>
{
public:
    /// Starts the jump-in of every human of the map; only the first call does anything.
    void ReleaseHumans();
    bool HumansReleased() const { return _humansReleased; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _humansReleased = false;
};

} // namespace Gameplay
