#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ProjectTarn
{

/// What `tarn --battle N` reports: one JSON line, {"level", "result" ("win", "lose" or
/// "unfinished"), "rounds", "gold", "idleGold", "humans", "digest", "save" ("ok" or "failed")}, with
/// the rounds played, the gold the battle paid (pick-ups, kills and hits) and apart from it the gold
/// the prison's idle income paid meanwhile, the humans carried off, the digest of the battlefield when
/// the battle ended (or when the run was cut short) and whether the game's progress reached the save
/// file.
struct BattleReport
{
    int level = 0;
    /// "win", "lose", or "unfinished" while the battle runs.
    std::string result = "unfinished";
    int32_t rounds = 0;
    int64_t gold = 0;
    int64_t idleGold = 0;
    int64_t humans = 0;
    std::string digest;

    bool Finished() const { return result != "unfinished"; }
    bool Won() const { return result == "win"; }
    /// The JSON line, without a line break.
    std::string Line(bool saved) const;
};

/// `tarn --battle N`: plays the battle of level N (counted from 1) with the built-in summoning player
/// (every affordable card each round) and fills its report: when the battle ends, then it quits; or,
/// when the run ends first, with the battle as it stands. The level is loaded through the
/// `LevelManager` once the managers have started.
class BattleRun : public Engine::ComponentBase<BattleRun>
{
public:
    /// The level as given on the command line.
    int level = 1;
    /// Where the outcome goes; outlives the scene.
    BattleReport* report = nullptr;
    /// Runs once the managers have started, before the level is loaded (set-up of the player's state).
    std::function<void()> prepare;
    /// Told of the finished report instead of the program quitting.
    std::function<void(const BattleReport&)> finished;

    void Update() override;
    void OnApplicationQuit() override;

private:
    void Begin();
    void Fill(std::string result);

    bool _begun = false;
    int32_t _goldBefore = 0;
    int64_t _idleGoldBefore = 0;
    int32_t _humansBefore = 0;
};

/// Adds the battle run for `level` to the scene, reporting into `report`; it starts with the first
/// frame. A level beyond the game's last is a `SwitchError`.
BattleRun& StartBattleRun(int level, BattleReport& report);

} // namespace ProjectTarn
