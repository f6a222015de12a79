#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class AudioClip;
class SceneObject;
} // namespace Engine

namespace Core
{

/// Runs a battle on the level map on the field: a fixed number of rounds, each with a summoning
/// budget that the player spends on minion cards, until the enemy's decisive building falls (a win) or
/// the rounds run out (a loss). Owns the run flag and the summoning of minions onto the field.
class BattleManager : public Engine::ComponentBase<BattleManager, Singleton<BattleManager>>
{
public:
    /// A run is in progress and can be continued from the stage screen; saved.
    bool hasBattleData = false;
    /// The current battle is decided; every hit is ignored from then on.
    bool isBattleFinished = false;
    /// Budget of the current round.
    int32_t maxCost = 0;
    /// Extra budget per round for this battle, given to `StartBattle`.
    int32_t extraMaxCost = 0;
    /// Budget spent in the current round.
    int32_t usedCost = 0;
    /// Current round counted from 0; −1 before the first.
    int32_t currentRoundIdx = -1;
    /// Base budget of each round; its length is the number of rounds of every battle (set-up).
    std::vector<int32_t> maxCostPerRound;
    /// Extra budget granted when the player watched an advert before the battle (set-up).
    int32_t defaultExtraMaxCost = 0;
    /// Music of battles and of the menus.
    const Engine::AudioClip* battleBgm = nullptr;
    const Engine::AudioClip* menuBgm = nullptr;

    /// Starts a battle on the level currently loaded, with `cost` as extra budget of every round.
    void StartBattle(int32_t cost);
    /// Ends the current round and starts the next, or ends the battle in a loss when none is left.
    /// Nothing once the battle is decided.
    void NextRound();
    /// Ends the battle in a win: the level advances and the game saves. Nothing once decided.
    void CheckWin();
    /// Ends the battle in a loss; the game saves. Nothing once decided.
    void CheckLose();
    /// Back from the battle screen to the stage screen.
    void EndBattle();
    /// Adds `count` to the spent budget and redraws the budget bar and every card; 0 only redraws.
    void ChangeCost(int32_t count);
    /// The budget still to spend in this round.
    int32_t RemainingCost() const;
    /// A battle has begun its first round and is not decided yet.
    bool IsRoundRunning() const { return currentRoundIdx >= 0 && !isBattleFinished; }

    /// Puts `count` minions of `minionPrefab` onto the field at random points of the spawn zone, with
    /// the player's stars and the chance of a doubled critical summon; they march at once.
    static void SummonMinion(const Engine::SceneObject* minionPrefab, int32_t count);
    /// Pays every gold pick-up still lying on the field at once.
    static void GetAllGoldOnTheMap();
    /// Whether a minion of the `Player` side is on the field.
    static bool AnyPlayerMinionOnTheField();

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }

private:
    int32_t RoundBudget() const;
    void AdvanceLevel();
};

} // namespace Core
