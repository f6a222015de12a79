#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "game/core/common/minion_group.h"

#include <cstdint>

namespace Engine
{
class Collider2D;
class SceneObject;
class SpriteRenderer;
} // namespace Engine

namespace Gameplay
{

/// Base of everything on the battlefield that has hit points: minions and towers. Every hit reaches a
/// unit through `TakeDamage`; callers add the victim's `deBuffExDamage` to the damage first.
class GameplayUnit : public Engine::Component
{
public:
    /// The side the unit fights on; set on every respawn from the unit's physics layer.
    Core::MinionGroup group = Core::MinionGroup::Player;
    /// Takes part in the fight; an inactive unit stands still, is drawn grey and does not attack.
    bool isActive = false;
    /// Has died and awaits reuse.
    bool isDead = false;
    /// Hit points before any modifier (set-up).
    int32_t baseMaxHp = 0;
    /// Hit points at full health after modifiers, computed on respawn.
    int32_t maxHp = 0;
    int32_t hp = 0;
    /// Attack before any modifier (set-up).
    int32_t baseAttack = 0;
    /// Attack after modifiers, computed on respawn.
    int32_t attack = 0;
    /// Added to every hit this unit takes; grows with weakening hits.
    int32_t deBuffExDamage = 0;
    /// The visible body: flashed, greyed and flipped to face.
    Engine::Ref<Engine::SpriteRenderer> sprite;
    /// Where projectiles aim and damage numbers appear.
    Engine::Ref<Engine::SceneObject> bodyCenter;
    /// Effect template shown where the unit dies; may be empty.
    Engine::Ref<Engine::SceneObject> deadEffect;
    /// The unit's own collider, found at creation.
    Engine::Ref<Engine::Collider2D> colliderComponent;
    /// Width and height of that collider's bounds at creation: the base of collider resizing.
    Engine::Vector2 colliderConfigSize;

    /// Creation work: finds the unit's own collider and records its size.
    virtual void UnitAwake();
    /// Receives one hit of `damage` from `attackerConfig` (area damage when `isAoe`). The base only
    /// flashes the unit red and back; minions and towers resolve the damage.
    virtual void TakeDamage(int32_t damage, GameplayUnit* attackerConfig, bool isAoe);
    /// The second half of the flash: back to white.
    void ShineEnd();

    void Awake() override { UnitAwake(); }

    /// The duration of each half of the hit flash, in seconds.
    static constexpr float FLASH_SECONDS = 0.05f;

protected:
    /// Shows `dealt` as a floating number at `bodyCenter`: white for hits by the player's units, red
    /// otherwise.
    void ShowDamageNumber(int32_t dealt, const GameplayUnit* attackerConfig) const;
    /// Whether hits by `attackerConfig` count as the player's (a missing attacker counts as the enemy).
    static bool IsPlayerHit(const GameplayUnit* attackerConfig);
};

} // namespace Gameplay
