#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine
{
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace Gameplay
{

/// A human on the battlefield: after its jump-in it runs about at random, until a player minion's
/// pick-up area grabs it (while the prison has room) and carries it home.
class GameplayHuman : public Engine::ComponentBase<GameplayHuman>
{
public:
    /// Jumping in: held still.
    bool isFreeze = false;
    /// Carried by a minion.
    bool isPickedUp = false;
    /// The body, flipped to face its running direction.
    Engine::Ref<Engine::SpriteRenderer> sprite;
    /// Running speed, world units per second.
    float runSpeed = 3.0f;
    /// Mean pause between runs, seconds; each pause is drawn within ±20 %.
    float runDelay = 1.5f;
    /// Mean length of a run, seconds; each run is drawn within ±10 %.
    float runTime = 0.15f;
    /// The area through which it can be grabbed.
    Engine::Ref<Engine::Collider2D> pickCollider;

    /// The jump-in, then random running.
    void DoJumpAnim();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::Routine Run();
    void SetPickable(bool pickable);
    void SetVelocity(Engine::Vector2 velocity);

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
};

} // namespace Gameplay
