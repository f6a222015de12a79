#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/tween/tween.h"
#include "game/gameplay/gameplay_unit.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Rigidbody2D;
}

namespace Gameplay
{

/// Melee minions profit from the melee speed technology.
enum class RangeType : int32_t
{
    Melee = 0,
    Range = 1,
};

/// Shown on the minion's card.
enum class AttackType : int32_t
{
    Single = 0,
    Aoe = 1,
};

/// Matched by cost-saving minions.
enum class MinionType : int32_t
{
    None = 0,
    Demon = 1,
};

/// Every walking fighter: the player's summoned minions (on the "Minion" layer) and the enemy's
/// soldiers. Respawns from the pool with its stars, upgrades and level strength applied, walks by its
/// movement states (carry a human home, fight, chase, march, guard) and sets off its death effects.
/// Seeing and attacking are done by behaviour components on the same object.
class RoundSpawnBehavior;

class GameplayMinion : public Engine::ComponentBase<GameplayMinion, GameplayUnit>
{
public:
    /// An attack target is in range.
    bool isAttacking = false;
    /// Carrying a captured human home.
    bool isReturning = false;
    /// Doubled by a critical summon.
    bool isDoubled = false;
    /// Jumping in: no movement, no regeneration.
    bool isFreeze = false;
    /// `mpCost` > 4, recomputed on every respawn.
    bool isBigMinion = false;
    RangeType rangeType = RangeType::Melee;
    AttackType attackType = AttackType::Single;
    MinionType minionType = MinionType::None;
    /// Summoning cost of its card (set-up).
    int32_t mpCost = 0;
    /// Minions summoned by one use of its card.
    int32_t spawnCount = 1;
    /// Seconds between two attacks.
    float attackInterval = 1.0f;
    /// Its behaviours only notice towers (set-up).
    bool ignoreMinion = false;
    /// Stars of this minion, copied from the player's progress when summoned.
    int32_t currentStars = 0;
    /// The unit it walks toward.
    Engine::Ref<GameplayUnit> moveTarget;
    /// Walking speed, world units per second.
    float speed = 0.0f;
    /// Extra speed while walking toward `moveTarget`.
    float dashSpeed = 0.0f;
    /// The enemy guard's post; zero means none.
    Engine::Vector2 guardPosition;
    /// Facing of a guard standing at its post.
    bool guardFaceLeft = true;
    /// The spawner that placed this enemy guard; empty for others.
    Engine::Ref<RoundSpawnBehavior> guardParent;
    /// Slot of this guard in its spawner.
    int32_t guardIdx = 0;
    /// Where a carried human hangs.
    Engine::Ref<Engine::SceneObject> pickUpHumanNode;
    /// Minion template released on death; may be empty.
    Engine::Ref<Engine::SceneObject> deadSpawnPrefab;
    int32_t deadSpawnCount = 0;
    /// Death-area damage as a multiple of `attack`; 0 for none.
    float deadAoeDamage = 0.0f;
    /// Diameter of the death area; 0 for none.
    float deadAoeSize = 0.0f;
    /// The battle deck re-evaluates its card costs when this minion spawns or dies (set-up).
    bool refreshDeck = false;
    /// Gold released as pick-ups when this enemy minion is killed by a hit (set-up).
    int32_t killGold = 0;
    /// Label of the current movement state, for inspection only.
    std::string moveState;

    /// Respawn: side, numbers, flags and facing reset. Runs whenever the object is enabled.
    void Reborn();
    /// White and taking part in the fight.
    void ActiveMinion();
    /// The jump-in of a minion released on the field; ends active.
    void DoJumpAnim();
    /// Tweens the collider to `targetSizeModify` times its size at creation over `time` seconds.
    void SetColliderSize(float targetSizeModify, float time);
    /// Resolves a hit with every modifier, then reacts: activation, and death at 0 hit points.
    void TakeDamage(int32_t damage, GameplayUnit* attackerConfig, bool isAoe) override;
    /// Dies: death areas, dead-spawns, a carried human delivered, then back to the pool; a guard's
    /// slot empties, and the last player minion of a spent round ends the round.
    void Die();
    /// Alarms the guards of this minion's spawner: the tower wakes, and every guard without a living
    /// target turns on `attackerConfig`.
    void ActiveGroup(GameplayUnit* attackerConfig);

    /// Full hit points and attack from `currentStars`, upgrades and technologies; `hp` = `maxHp`.
    void RefreshHpAndAtk();
    /// Twice the hit points and attack (not `maxHp`), one and a half times the size.
    void Double();
    /// Hit points and attack after stars only (the figures on the minion's card).
    int32_t GetOriginHp(int32_t stars) const;
    int32_t GetOriginAtk(int32_t stars) const;
    /// Hit points and attack after stars, upgrades and (for hit points) technologies.
    int32_t GetFinalHp(int32_t stars) const;
    int32_t GetFinalAtk(int32_t stars) const;

    void UnitAwake() override;
    void OnEnable() override { Reborn(); }
    void Update() override;

private:
    int32_t DamageDealt(int32_t damage, const GameplayUnit* attackerConfig, bool isAoe) const;
    float SpeedFactor() const;
    void Move();
    void SetVelocity(Engine::Vector2 velocity, bool faceMovement);
    void SetColliderEnabled(bool enabled);
    void EndColliderResize();
    Engine::Vector2 BodyPosition() const;
    void SpawnOnDeath();
    void DeliverHuman();

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    float _recoverTimer = 0.0f;
    Engine::Tween _resizeTween;
    Engine::Vector2 _restOffset;
};

} // namespace Gameplay
