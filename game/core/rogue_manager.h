#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core
{

/// The technologies of the current run and the modifiers they add up to; all modifiers are 0 or false
/// while no technology is taken.
class RogueManager : public Engine::ComponentBase<RogueManager, Singleton<RogueManager>>
{
public:
    /// Names of the technologies taken in this run, in the order taken; saved.
    std::vector<std::string> techListStr;
    /// The minion summoned or released by several technologies (set-up).
    Engine::Ref<Engine::SceneObject> bonePrefab;
    /// Size of the area damage of the death bomb (set-up).
    float deathBombSize = 0.0f;

    /// Hits by the player's units deal (1 + value) times their damage.
    float roguePropMinionDamageModify = 0.0f;
    /// Enemy hits on minions deal (1 − value − …) times their damage.
    float roguePropMinionHurtModify = 0.0f;
    /// Taken off that factor again for area hits.
    float roguePropMinionAoeHurtModify = 0.0f;
    /// Taken off that factor again for big minions.
    float roguePropBigMinionHurtModify = 0.0f;
    /// Added to the minions' hit-point multiplier.
    float roguePropMinionMaxHpModify = 0.0f;
    /// Hit points every minion regains each second.
    int32_t roguePropMinionRecover = 0;
    /// Above 0: one enemy hit removes at most this share of a minion's full hit points.
    float roguePropBigMinionMaxHurtPercent = 0.0f;
    /// Added to the player's minions' speed factor.
    float roguePropMinionSpeedModify = 0.0f;
    /// Added to it again for melee minions.
    float roguePropMeleeMinionSpeedModify = 0.0f;
    /// Every dying player minion deals its attack as area damage of size `deathBombSize`.
    bool roguePropDeathBomb = false;
    /// Added to every round budget.
    int32_t roguePropMaxCost = 0;
    /// `bonePrefab` minions summoned at each round start.
    int32_t roguePropRoundBoneCount = 0;
    /// Copies of the deck's costliest minion summoned at each round start.
    int32_t roguePropRoundSummonBigMinion = 0;
    /// The round-start summons happen (value + 1) times.
    int32_t roguePropRoundCount = 0;
    /// The player's attack and shot timers run (1 + value) times as fast.
    float roguePropAttackIntervalModify = 0.0f;
    /// `bonePrefab` minions released by every fallen tower that is not decisive.
    int32_t roguePropDestroyTowerBoneCount = 0;

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
