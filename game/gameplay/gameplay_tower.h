#pragma once

#include "engine/core/ref.h"
#include "game/gameplay/gameplay_unit.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class AudioClip;
}

namespace Gameplay
{

/// The enemy's towers and buildings: a health bar and fire effects that grow as it burns,
/// regeneration while damaged, and a ruin once it falls. A tower may wait for other towers to fall
/// before it wakes; the decisive tower's fall wins the battle. Its gun and guard squad are separate
/// components.
class GameplayTower : public Engine::ComponentBase<GameplayTower, GameplayUnit>
{
public:
    /// Regeneration per second as a share of the current hit points.
    float hpRecover = 0.0f;
    /// Seconds of the rebuild display.
    float rebornTime = 0.0f;
    /// The decisive tower: its fall wins the battle (set-up).
    bool checkWin = false;
    /// Never show the health bar (set-up).
    bool hideHpBar = false;
    /// The health bar and its fill, scaled in x.
    Engine::Ref<Engine::SceneObject> bar;
    Engine::Ref<Engine::SceneObject> barFill;
    /// Fire effects, lit one by one as the tower loses hit points.
    std::vector<Engine::Ref<Engine::SceneObject>> fireList;
    /// The ruin shown after the fall.
    Engine::Ref<Engine::SpriteRenderer> deadSprite;
    const Engine::AudioClip* deadAudio = nullptr;
    /// Towers whose fall wakes this one; empty for none.
    std::vector<Engine::Ref<GameplayTower>> activeList;
    /// Gold released as pick-ups by every hit that is not ignored (set-up).
    int32_t hitGold = 0;

    /// Wakes the tower and the guards of its squads.
    void ActiveTower();
    /// Respawn: side, numbers, body shown, regeneration restarted. Runs whenever the object is enabled.
    void Reborn();
    /// Resolves a hit, then wakes the tower, redraws its bar, releases gold, and falls at 0 hit points.
    void TakeDamage(int32_t damage, GameplayUnit* attackerConfig, bool isAoe) override;
    /// Falls: a ruin from now on; the decisive tower wins the battle, others may release bones.
    void Die();
    /// Redraws the health bar (or the rebuild progress) and the fire effects.
    void RefreshBar();
    /// Lights effect i of n exactly when `hp` / `maxHp` ≤ (n − i) / n.
    void UpdateFireEffects();

    void UnitAwake() override;
    void OnEnable() override { Reborn(); }
    void Update() override;

    /// Seconds between two regeneration ticks.
    static constexpr float RECOVER_SECONDS = 1.0f;

private:
    void ReleaseBones();
    /// The body and its gun and squad, or the ruin.
    void ShowRuin(bool fallen);
    /// Shows `share` of the bar's fill, from its left end.
    void SetFill(float share);

    float _recoverTimer = 0.0f;
    float _rebornTimer = 0.0f;
    Engine::Ref<Engine::SpriteRenderer> _barSprite;
    float _barWidth = 0.0f;
    Engine::Vector2 _fillRest;
};

} // namespace Gameplay
