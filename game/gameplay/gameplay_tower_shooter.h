#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/area_targets.h"

namespace Engine
{
class AudioClip;
}

namespace Gameplay
{

class GameplayTower;

/// A tower's gun: while the tower is awake it shoots at the nearest minion in its range about every
/// `shootInterval` seconds. Its range sees whatever its physics layer lets through.
class GameplayTowerShooter : public Engine::ComponentBase<GameplayTowerShooter>
{
public:
    /// Projectile template.
    Engine::Ref<Engine::SceneObject> arrowPrefab;
    /// Mean seconds between shots; each wait is drawn within ±10 %.
    float shootInterval = 1.0f;
    /// The tower that owns the gun (set-up).
    Engine::Ref<GameplayTower> towerConfig;
    const Engine::AudioClip* shootAudio = nullptr;

    /// The nearest object in range becomes the target (none when the range is empty).
    void SetNearestTarget();
    /// Fires at the target with the tower's attack, if the target is a minion that can still be hit.
    void Shoot();
    /// Objects in range, in order of entry, and the current target.
    const AreaTargets& Targets() const { return _targetList; }
    Engine::SceneObject* CurrentTarget() const { return _currentTarget.Get(); }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    AreaTargets _targetList;
    Engine::Ref<Engine::SceneObject> _currentTarget;
    float _shootTimer = 0.0f;
};

} // namespace Gameplay
