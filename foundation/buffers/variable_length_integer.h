#pragma once

#include "foundation/buffers/little_endian.h"

#include <bit>
#include <cstddef>
#include <cstdint>

/// The unsigned variable-length integer of `BinaryEncodings` at the level of bytes in memory: base 128, least
/// significant group first, bit 7 set on every byte but the last, at most ten bytes. The encoder and the
/// decoder branch only on whether a value is short or long, never on its exact length, which in a stream of
/// mixed lengths cannot be predicted and would otherwise cost more than the work itself.
namespace Dunmarrow::Buffers::VariableLengthInteger
{

/// The longest form, in bytes.
inline constexpr int MAX_SIZE = 10;

/// Bytes the form of `value` takes (1-10).
constexpr int Size(uint64_t value)
{
    // ceil(bits / 7) without a division, exact for 1 to 64 bits.
    return (static_cast<int>(std::bit_width(value | 1)) * 9 + 64) >> 6;
}

namespace Detail
{

inline constexpr uint64_t CONTINUATION_BITS = 0x8080'8080'8080'8080;

/// The low 56 bits of `value` as eight groups of seven, one in the low bits of each byte: halves of 28
/// bits, then quarters of 14, then bytes of 7.
constexpr uint64_t SpreadGroups(uint64_t value)
{
    value = (value & 0x0000'0000'0FFF'FFFF) | ((value & 0x00FF'FFFF'F000'0000) << 4);
    value = (value & 0x0000'3FFF'0000'3FFF) | ((value & 0x0FFF'C000'0FFF'C000) << 2);
    return (value & 0x007F'007F'007F'007F) | ((value & 0x3F80'3F80'3F80'3F80) << 1);
}

/// The inverse of `SpreadGroups`: the low seven bits of each byte of `bytes`, packed into 56 bits (bit 7 of
/// every byte is ignored).
constexpr uint64_t GatherGroups(uint64_t bytes)
{
    bytes = (bytes & 0x007F'007F'007F'007F) | ((bytes & 0x7F00'7F00'7F00'7F00) >> 1);
    bytes = (bytes & 0x0000'3FFF'0000'3FFF) | ((bytes & 0x3FFF'0000'3FFF'0000) >> 2);
    return (bytes & 0x0000'0000'0FFF'FFFF) | ((bytes & 0x0FFF'FFFF'0000'0000) >> 4);
}

/// The eight bytes from byte `offset` (0-7) of the ten-byte form held as `low` (bytes 0-7) and `high`
/// (bytes 8 and 9).
constexpr uint64_t Window(uint64_t low, uint64_t high, int offset)
{
    // Two shifts for the high part, so that offset 0 shifts it out entirely without a shift by 64.
    return (low >> (8 * offset)) | ((high << (63 - 8 * offset)) << 1);
}

/// `destination + offset` when `use` is 1, `scratch` when it is 0, computed without a branch.
inline std::byte* Choose(uint64_t use, std::byte* destination, int offset, std::byte* scratch)
{
    const auto chosen = reinterpret_cast<uintptr_t>(destination) + static_cast<uintptr_t>(offset);
    const auto other = reinterpret_cast<uintptr_t>(scratch);
    return reinterpret_cast<std::byte*>(other ^ ((other ^ chosen) & (0 - static_cast<uintptr_t>(use))));
}

/// Stores a value of three to ten bytes. Every byte of the value is written with its final content, some
/// twice, and no byte past it is touched: the first three bytes; for four bytes and more, the first four
/// and the four that end the value; for eight and more, the first eight and the eight that end it. A pair
/// of stores that a shorter value does not need goes to a scratch block instead. Every choice is made by
/// arithmetic, which the compiler cannot turn back into branches.
inline int EncodeLong(std::byte* destination, uint64_t value)
{
    const int length = Size(value);
    const int continued = length - 1;
    // Bit 7 in the low `continued` bytes: a mask of 8 * continued bits, made by two shifts so that
    // continued = 8 or 9 needs no shift by 64.
    const uint64_t low =
        SpreadGroups(value) | (CONTINUATION_BITS & ~((~uint64_t{0} << (4 * continued)) << (4 * continued)));
    const uint64_t high =
        ((value >> 56) & 0x7F) | ((value >> 63) << 8) | (static_cast<uint64_t>((continued + 7) >> 4) << 7);
    const auto four = static_cast<uint64_t>((length + 4) >> 3);
    const auto eight = static_cast<uint64_t>((length + 8) >> 4);
    std::byte scratch[8];
    LittleEndian::Store(destination, static_cast<uint16_t>(low));
    destination[2] = static_cast<std::byte>(low >> 16);
    LittleEndian::Store(Choose(four, destination, 0, scratch), static_cast<uint32_t>(low));
    LittleEndian::Store(Choose(four, destination, length - 4, scratch),
                        static_cast<uint32_t>(Window(low, high, (length - 4) & 7)));
    LittleEndian::Store(Choose(eight, destination, 0, scratch), low);
    LittleEndian::Store(Choose(eight, destination, length - 8, scratch), Window(low, high, (length - 8) & 7));
    return length;
}

} // namespace Detail

/// Stores the form of `value` at `destination`, which has room for `Size(value)` bytes, and returns that
/// size. Only those bytes are written.
inline int Encode(std::byte* destination, uint64_t value)
{
    if (value >= (1u << 14))
    {
        return Detail::EncodeLong(destination, value);
    }
    // One or two bytes, the usual counts and lengths. `two` is 1 for 128 and more, by arithmetic rather than
    // a comparison the compiler would make a branch of. The second byte (if any) goes first, to the index of
    // the last byte; the first byte then lands over it or beside it.
    const auto two = static_cast<int>((value + 0x3F80) >> 14);
    destination[two] = static_cast<std::byte>(value >> 7);
    destination[0] = static_cast<std::byte>(value | static_cast<uint64_t>(two << 7));
    return 1 + two;
}

/// The value and the length of a form that ends within the eight bytes at `source`.
struct Decoded
{
    uint64_t value;
    /// 1-8; 0 when no byte of the eight ends the form (a value of nine or ten bytes, or malformed input).
    int length;
};

/// Decodes the form at `source`, of which eight bytes are readable (bytes past the form are ignored).
inline Decoded DecodeShort(const std::byte* source)
{
    const uint64_t bytes = LittleEndian::Load<uint64_t>(source);
    // Bit 7 of each byte that ends a form; the lowest one ends this form.
    const uint64_t ends = ~bytes & Detail::CONTINUATION_BITS;
    // All bits up to and including that bit 7: the bytes of the form.
    const uint64_t form = bytes & (ends ^ (ends - 1));
    return {Detail::GatherGroups(form), ends == 0 ? 0 : (std::countr_zero(ends) + 1) >> 3};
}

} // namespace Dunmarrow::Buffers::VariableLengthInteger
