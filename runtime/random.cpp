#include "runtime/random.h"

namespace Runtime
{
namespace
{

uint64_t SplitMix64(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

Random::Random(uint64_t seed) : _seed(seed)
{
    Reseed(seed);
}

void Random::Reseed(uint64_t seed)
{
    _seed = seed;
    uint64_t mix = seed;
    for (auto& word : _state)
    {
        word = SplitMix64(mix);
    }
}

uint64_t Random::NextU64()
{
    const uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint64_t shifted = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive)
{
    if (maxExclusive <= min)
    {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased and the same on every platform.
    const uint64_t threshold = (0 - span) % span;
    for (;;)
    {
        const uint64_t draw = NextU64() >> 32;
        const uint64_t product = draw * span;
        if ((product & 0xFFFFFFFFULL) >= threshold)
        {
            return static_cast<int32_t>(min + static_cast<int64_t>(product >> 32));
        }
    }
}

float Random::Value()
{
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1U << 24) - 1);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

bool Random::Chance(int32_t tenThousandths)
{
    return Range(0, 10000) < tenThousandths;
}

Random& GameRandom()
{
    static Random s_random;
    return s_random;
}

} // namespace Runtime
