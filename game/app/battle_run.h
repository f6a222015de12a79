#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <string>

namespace ProjectTarn
{

/// What `tarn --battle N` reports: one JSON line, {"level", "result" ("win", "lose" or
/// "unfinished"), "rounds", "gold", "humans", "digest", "save" ("ok" or "failed")}, with the rounds
/// played, the gold and humans gained, the digest of the battlefield when the battle ended (or when
/// the run was cut short) and whether the game's progress reached the save file.
struct BattleReport
{
    int level = 0;
    /// "win", "lose", or "unfinished" while the battle runs.
    std::string result = "unfinished";
    int32_t rounds = 0;
    int64_t gold = 0;
    int64_t humans = 0;
    std::string digest;

    bool Finished() const { return result != "unfinished"; }
    /// The JSON line, without a line break.
    std::string Line(bool saved) const;
};

/// `tarn --battle N`: plays the battle of level N (counted from 1) with the built-in summoning player
/// (every affordable card each round) and fills its report: when the battle ends, then it quits; or,
/// when the run ends first, with the battle as it stands.
class BattleRun : public Engine::ComponentBase<BattleRun>
{
public:
    /// The level as given on the command line.
    int level = 1;
    /// Where the outcome goes; outlives the scene.
    BattleReport* report = nullptr;

    void Update() override;
    void OnApplicationQuit() override;

private:
    void Begin();
    void Fill(std::string result);

    bool _begun = false;
    int32_t _goldBefore = 0;
    int32_t _humansBefore = 0;
};

/// Adds the battle run for `level` to the scene built from the assets; it starts with the first
/// frame and reports into `report`. A level beyond the game's last throws `SwitchError`.
BattleRun& StartBattleRun(int level, BattleReport& report);

} // namespace ProjectTarn
