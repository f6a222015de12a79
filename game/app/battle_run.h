#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace ProjectTarn
{

/// How a battle played by `BattleRun` ended.
struct BattleResult
{
    /// The level as given (counted from 1).
    int level = 1;
    bool won = false;
    /// Rounds begun.
    int32_t rounds = 0;
    /// Gold the battle paid: pick-ups, kills and hits; the prison's idle income is not part of it.
    int64_t gold = 0;
    /// Gold the prison's idle income paid while the battle ran.
    int64_t idleGold = 0;
    /// Humans carried into the prison.
    int64_t humans = 0;
    /// The digest of the final battlefield.
    std::string digest;
};

/// `tarn --battle N`: plays the battle of level N (counted from 1; beyond the last level the count
/// wraps around) with the built-in summoning player (every affordable card each round), then writes
/// one JSON line, {"level", "result" ("win" or "lose"), "rounds", "gold", "idleGold", "humans",
/// "digest"}, and quits. The level is loaded through the `LevelManager` once the managers have started.
class BattleRun : public Engine::ComponentBase<BattleRun>
{
public:
    /// The level as given on the command line.
    int level = 1;
    /// Where the result line goes (standard output unless set).
    std::ostream* output = nullptr;
    /// Runs once the managers have started, before the level is loaded (set-up of the player's state).
    std::function<void()> prepare;
    /// Receives the result instead of the line being written and the program quitting.
    std::function<void(const BattleResult&)> finished;

    void Update() override;

private:
    void Begin();
    void Report();

    bool _begun = false;
    bool _reported = false;
    int32_t _goldBefore = 0;
    int64_t _idleGoldBefore = 0;
    int32_t _humansBefore = 0;
};

/// Adds the battle run for `level` to the scene; it starts with the first frame.
BattleRun& StartBattleRun(int level);

} // namespace ProjectTarn
