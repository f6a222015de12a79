#include "game/gameplay/gameplay_tower_shooter.h"

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/core/audio_manager.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"
#include "runtime/random.h"

namespace Gameplay
{

namespace
{
constexpr float INTERVAL_SPREAD_MIN = 0.9f;
constexpr float INTERVAL_SPREAD_MAX = 1.1f;
} // namespace

void GameplayTowerShooter::OnEnable()
{
    _currentTarget.Reset();
    _targetList.Clear();
    _shootTimer = 0.0f;
}

void GameplayTowerShooter::OnTriggerEnter2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    _targetList.Add(object);
    if (!_currentTarget)
    {
        _currentTarget = &object;
    }
}

void GameplayTowerShooter::OnTriggerExit2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    _targetList.Remove(object);
    if (_currentTarget.Get() == &object)
    {
        SetNearestTarget();
    }
}

void GameplayTowerShooter::SetNearestTarget()
{
    _currentTarget.Reset();
    _targetList.ForEachNearer(GetTransform().Position(),
                              [this](Engine::SceneObject& object) { _currentTarget = &object; });
}

void GameplayTowerShooter::Update()
{
    if (_targetList.Empty() || !towerConfig || !towerConfig->isActive)
    {
        return;
    }
    _shootTimer -= Engine::Time::DeltaTime();
    if (_shootTimer <= 0.0f)
    {
        Shoot();
        _shootTimer = shootInterval * Runtime::GameRandom().Range(INTERVAL_SPREAD_MIN, INTERVAL_SPREAD_MAX);
    }
}

void GameplayTowerShooter::Shoot()
{
    Engine::SceneObject* target = _currentTarget.Get();
    if (target == nullptr)
    {
        return;
    }
    auto* minion = target->GetComponent<GameplayMinion>();
    if (minion == nullptr || minion->hp <= 0 || minion->isDead)
    {
        _targetList.Remove(*target);
        SetNearestTarget();
        return;
    }
    if (!towerConfig)
    {
        return;
    }
    const Engine::Vector2 from = GetTransform().Position();
    FireBullet(arrowPrefab.Get(), from, *towerConfig, AimPoint(*minion));
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(shootAudio);
    }
}

} // namespace Gameplay
