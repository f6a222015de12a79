#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class SpriteRenderer;
}

namespace Gameplay
{

/// A shadow that mirrors a unit's body: same image and horizontal flip, upside down.
class UnitShadow : public Engine::ComponentBase<UnitShadow>
{
public:
    /// The body renderer it copies (set-up).
    Engine::Ref<Engine::SpriteRenderer> targetSprite;

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _sprite;
};

} // namespace Gameplay
