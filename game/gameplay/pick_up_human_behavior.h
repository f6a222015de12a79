#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Gameplay
{

class GameplayMinion;

/// The pick-up area of a minion (on the "HumanPickUp" layer): humans that touch it are grabbed and hang
/// at `pickUpPos`.
class PickUpHumanBehavior : public Engine::ComponentBase<PickUpHumanBehavior>
{
public:
    /// The minion that grabs (set-up).
    Engine::Ref<GameplayMinion> minionConfig;
    /// Where a grabbed human hangs (set-up).
    Engine::Ref<Engine::SceneObject> pickUpPos;
};

} // namespace Gameplay
