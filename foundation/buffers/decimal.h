#pragma once

#include <cstdint>

namespace Dunmarrow::Buffers
{

/// A 128-bit decimal number held as its four words: a 96-bit magnitude (`lo`, `mid`, `hi`) and `flags`
/// with the sign in bit 31 and the power-of-ten scale (0-28) in bits 16-23. Two values are equal when
/// their words are.
struct Decimal
{
    uint32_t flags = 0;
    uint32_t hi = 0;
    uint32_t lo = 0;
    uint32_t mid = 0;

    /// The value (magnitude / 10^scale), negated when `negative`.
    static constexpr Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, uint8_t scale)
    {
        return Decimal{(negative ? 0x8000'0000u : 0u) | (static_cast<uint32_t>(scale) << 16), hi, lo, mid};
    }

    constexpr bool IsNegative() const { return (flags & 0x8000'0000u) != 0; }
    constexpr int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
    constexpr bool operator==(const Decimal&) const = default;
};

} // namespace Dunmarrow::Buffers
