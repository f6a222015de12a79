#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace ProjectTarn
{

/// What `tarn --balance RUNS` is asked for.
struct BalanceOptions
{
    /// Battles per level and account strength.
    int runs = 1;
    /// Mixed into the seed of every battle.
    uint64_t seed = 0;
    /// Worker processes that play the battles side by side.
    int workers = 1;
    /// The game's assets.
    std::string assetsFolder;
};

/// Plays every level `runs` times headless for each account strength (the built-in summoner, the
/// policy's deck and technology picks of assets/balance.json), in worker processes, and writes to
/// `out` a table of win rates per level and strength, with the gold the battles paid and the idle
/// income of the prison apart, followed by a summary against the policy's targets. Progress and
/// failures go to `err`. Returns the program's exit code: 0 done, 1 when a battle could not be played.
int RunBalanceReport(const BalanceOptions& options, std::ostream& out, std::ostream& err);

} // namespace ProjectTarn
