#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class AudioClip;
class SpriteRenderer;
} // namespace Engine

namespace Gameplay
{

/// A gold pick-up: it jumps out, hangs in the air, flies to the player's base and pays its gold
/// there, once.
class GameplayItem : public Engine::ComponentBase<GameplayItem>
{
public:
    /// Its gold has been paid; cleared when enabled.
    bool isGot = false;
    /// Gold it is worth (set-up).
    int32_t goldCount = 1;
    /// One of them plays when it arrives.
    std::vector<const Engine::AudioClip*> goldAudio;

    /// The jump-out, a pause, then the flight home ending in `GetGold`.
    void DoJumpAnim();
    /// Pays the gold, goes back to the pool and plays a sound; nothing if already paid.
    void GetGold();
    /// Pays the gold and goes back to the pool at once, silently; nothing if already paid.
    void GetGoldOnBattleEnd();

    void Awake() override;
    void OnEnable() override { isGot = false; }

private:
    /// Whether this call paid (false when already paid).
    bool Pay();

    Engine::Ref<Engine::SpriteRenderer> _sprite;
};

/// Splits `amount` gold greedily into piles of the worths (`goldCount`) of `GameManager`'s four gold
/// templates, largest first, and releases one pick-up per pile at `position`, each jumping out. What
/// is left below the smallest worth is not released.
void ReleaseGold(Engine::Vector2 position, int32_t amount);

} // namespace Gameplay
