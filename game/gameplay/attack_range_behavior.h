#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/area_targets.h"

namespace Gameplay
{

class GameplayMinion;
class GameplayUnit;

/// What melee and ranged attack ranges share: the objects inside the area in order of entry, the
/// nearest of them as the target (the owner fights while it has one), and a timer that acts every
/// `attackInterval` of the owner while it is active and fighting. The player's timers run faster with
/// the attack-speed technology.
class AttackRangeBehavior : public Engine::Component
{
public:
    /// The minion served (set-up).
    Engine::Ref<GameplayMinion> minionConfig;
    /// Objects inside the area, in order of entry.
    AreaTargets targetList;
    /// The current target.
    Engine::Ref<Engine::SceneObject> target;

    /// Drops the target and takes the nearest listed object instead, if any.
    void SetNearestTarget();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    /// The blow or shot due when the timer runs out.
    virtual void Act() = 0;
    /// The owner started (true) or stopped fighting.
    virtual void OnFightingChanged(bool /*fighting*/) {}
    /// The owner faces the target: left exactly when the target lies left of this range.
    void FaceTarget(const Engine::SceneObject& object) const;
    /// The unit of `object` when it can still be hit; otherwise the object is dropped from the list, a
    /// new target is chosen and null is returned.
    GameplayUnit* LivingUnitOrDrop(Engine::SceneObject* object);

private:
    void Choose(Engine::SceneObject& object);

    bool _ignoreMinion = false;
    float _actionTimer = 0.0f;
};

} // namespace Gameplay
