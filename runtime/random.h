#pragma once

#include <array>
#include <cstdint>

namespace Runtime
{

/// A seedable source of random numbers whose sequence is the same on every machine and compiler for a
/// given seed (xoshiro256** seeded through splitmix64), so a seed replays a battle exactly.
class Random
{
public:
    explicit Random(uint64_t seed = 0x5EED);

    void Reseed(uint64_t seed);
    uint64_t Seed() const { return _seed; }

    /// Next raw 64 bits.
    uint64_t NextU64();
    /// An integer from `min` up to but excluding `maxExclusive`; `min` when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);
    /// A float from `min` to `max`, both ends included.
    float Range(float min, float max);
    /// A float from 0 to 1, both ends included.
    float Value();
    /// True with a chance counted in ten-thousandths: an integer drawn from 0 to 9999 is below it.
    bool Chance(int32_t tenThousandths);

private:
    uint64_t _seed;
    std::array<uint64_t, 4> _state{};
};

/// The one random source the game draws from; tests and `--seed` reseed it.
Random& GameRandom();

} // namespace Runtime
