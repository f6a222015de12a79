#include "game/gameplay/gameplay_human.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/pick_up_human_behavior.h"
#include "game/gameplay/random_jump.h"
#include "runtime/random.h"

#include <string_view>

namespace Gameplay
{

namespace
{

constexpr std::string_view GRAB_LAYER = "HumanPickUp";
constexpr JumpSpread HUMAN_JUMP_IN{{0.65f, 0.5f}, 1.0f, 1.2f, 0.5f};
constexpr float DELAY_SPREAD = 0.2f;
constexpr float RUN_SPREAD = 0.1f;
constexpr float NO_DIRECTION = 1e-5f;

/// A uniformly random point inside the unit circle.
Engine::Vector2 InsideUnitCircle(Runtime::Random& random)
{
    while (true)
    {
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
        {
            return {x, y};
        }
    }
}

} // namespace

void GameplayHuman::Awake()
{
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void GameplayHuman::SetPickable(bool pickable)
{
    if (pickCollider)
    {
        pickCollider->SetEnabled(pickable);
    }
}

void GameplayHuman::SetVelocity(Engine::Vector2 velocity)
{
    if (_rigidbody)
    {
        _rigidbody->SetVelocity(velocity);
    }
}

void GameplayHuman::DoJumpAnim()
{
    isFreeze = true;
    isPickedUp = false;
    SetPickable(false);
    RandomJump(GetSceneObject(), HUMAN_JUMP_IN)
        .OnComplete(
            [this]
            {
                isFreeze = false;
                SetPickable(true);
                StartRoutine(Run());
            });
}

Engine::Routine GameplayHuman::Run()
{
    Runtime::Random& random = Runtime::GameRandom();
    while (true)
    {
        co_await Engine::WaitForSeconds{
            random.Range(runDelay * (1.0f - DELAY_SPREAD), runDelay * (1.0f + DELAY_SPREAD))};
        const Engine::Vector2 point = InsideUnitCircle(random);
        const Engine::Vector2 direction =
            point.Magnitude() < NO_DIRECTION ? Engine::Vector2::Zero() : point.Normalized();
        const Engine::Vector2 velocity = direction * runSpeed;
        SetVelocity(velocity);
        if (sprite)
        {
            sprite->SetFlipX(velocity.x < 0.0f);
        }
        Invoke(random.Range(runTime * (1.0f - RUN_SPREAD), runTime * (1.0f + RUN_SPREAD)),
               [this] { SetVelocity(Engine::Vector2::Zero()); });
    }
}

void GameplayHuman::Update()
{
    if (sprite)
    {
        sprite->SetSortingOrder(Core::SortingOrder(GetTransform().Position().y));
    }
    if (isFreeze && !isPickedUp)
    {
        SetVelocity(Engine::Vector2::Zero());
    }
}

void GameplayHuman::OnTriggerEnter2D(Engine::Collider2D& other)
{
    Engine::SceneObject& area = other.GetSceneObject();
    if (area.Layer() != Engine::Layers::NameToLayer(GRAB_LAYER) || isPickedUp)
    {
        return;
    }
    // Humans being carried home are not counted: two carriers may fill the last place twice.
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    if (game.currencyHuman >= game.currencyMaxHuman)
    {
        return;
    }
    auto* pickUp = area.GetComponent<PickUpHumanBehavior>();
    GameplayMinion* carrier = pickUp != nullptr ? pickUp->minionConfig.Get() : nullptr;
    if (carrier == nullptr || carrier->isDoubled || !pickUp->pickUpPos)
    {
        return;
    }
    StopAllRoutines();
    CancelAllInvokes();
    isPickedUp = true;
    if (_rigidbody)
    {
        _rigidbody->SetSimulated(false);
    }
    SetPickable(false);
    GetSceneObject().SetParent(pickUp->pickUpPos.Get(), false);
    GetTransform().SetLocalPosition(Engine::Vector2::Zero());
    GetTransform().SetLocalRotation(0.0f);
    carrier->isReturning = true;
}

} // namespace Gameplay
