#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <iosfwd>

namespace ProjectTarn
{

/// `tarn --battle N`: plays the battle of level N (counted from 1; beyond the last level the count
/// wraps around) with the built-in summoning player (every affordable card each round), then writes
/// one JSON line, {"level", "result" ("win" or "lose"), "rounds", "gold", "humans", "digest"}, with
/// the gold and humans gained and the digest of the final battlefield, and quits.
class BattleRun : public Engine::ComponentBase<BattleRun>
{
public:
    /// The level as given on the command line.
    int level = 1;
    /// Where the result line goes (standard output unless set).
    std::ostream* output = nullptr;

    void Update() override;

private:
    void Begin();
    void Report();

    bool _begun = false;
    bool _reported = false;
    int32_t _goldBefore = 0;
    int32_t _humansBefore = 0;
};

/// Adds the battle run for `level` to the scene; it starts with the first frame.
BattleRun& StartBattleRun(int level);

} // namespace ProjectTarn
