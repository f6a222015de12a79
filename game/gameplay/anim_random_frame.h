#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Animator;
}

namespace Gameplay
{

/// Starts its object's "Idle" animation at a random point whenever the object is enabled, so that
/// many idle units do not move in step. Place it after the animator on the object.
class AnimRandomFrame : public Engine::ComponentBase<AnimRandomFrame>
{
public:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Gameplay
