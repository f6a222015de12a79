#include "game/gameplay/attack_range_behavior.h"

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_minion.h"

namespace Gameplay
{

void AttackRangeBehavior::OnEnable()
{
    target.Reset();
    _actionTimer = 0.0f;
    targetList.Clear();
    if (minionConfig)
    {
        _ignoreMinion = minionConfig->ignoreMinion;
        minionConfig->isAttacking = false;
    }
    OnFightingChanged(false);
}

void AttackRangeBehavior::OnTriggerEnter2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    if (!PassesAreaFilter(object, _ignoreMinion) || !targetList.Add(object))
    {
        return;
    }
    if (!target)
    {
        Choose(object);
    }
}

void AttackRangeBehavior::OnTriggerExit2D(Engine::Collider2D& other)
{
    Engine::SceneObject& object = other.GetSceneObject();
    targetList.Remove(object);
    if (target.Get() == &object)
    {
        SetNearestTarget();
    }
}

void AttackRangeBehavior::SetNearestTarget()
{
    target.Reset();
    if (minionConfig)
    {
        minionConfig->isAttacking = false;
    }
    OnFightingChanged(false);
    targetList.ForEachNearer(GetTransform().Position(),
                             [this](Engine::SceneObject& object) { Choose(object); });
}

void AttackRangeBehavior::Choose(Engine::SceneObject& object)
{
    target = &object;
    if (minionConfig)
    {
        minionConfig->isAttacking = true;
    }
    OnFightingChanged(true);
}

void AttackRangeBehavior::Update()
{
    if (!minionConfig)
    {
        return;
    }
    if (_actionTimer > 0.0f)
    {
        const float deltaTime = Engine::Time::DeltaTime();
        _actionTimer -= deltaTime;
        if (minionConfig->group == Core::MinionGroup::Player)
        {
            _actionTimer -= deltaTime * Core::RogueManager::InstanceOrDefault().roguePropAttackIntervalModify;
        }
    }
    if (_actionTimer <= 0.0f && minionConfig->isActive && minionConfig->isAttacking)
    {
        _actionTimer = minionConfig->attackInterval;
        Act();
    }
}

void AttackRangeBehavior::FaceTarget(const Engine::SceneObject& object) const
{
    if (minionConfig && minionConfig->sprite)
    {
        minionConfig->sprite->SetFlipX(object.GetTransform().Position().x < GetTransform().Position().x);
    }
}

GameplayUnit* AttackRangeBehavior::LivingUnitOrDrop(Engine::SceneObject* object)
{
    auto* unit = object != nullptr ? object->GetComponent<GameplayUnit>() : nullptr;
    if (unit != nullptr && unit->hp > 0 && !unit->isDead)
    {
        return unit;
    }
    if (object != nullptr)
    {
        targetList.Remove(*object);
    }
    SetNearestTarget();
    return nullptr;
}

} // namespace Gameplay
