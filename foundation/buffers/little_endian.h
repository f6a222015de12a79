#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Dunmarrow::Buffers::LittleEndian
{

/// Reverses the byte order of an unsigned integer.
template <typename T> constexpr T ByteSwap(T value)
{
    static_assert(std::is_unsigned_v<T>);
    if constexpr (sizeof(T) == 1)
    {
        return value;
    }
    else if constexpr (sizeof(T) == 2)
    {
        return __builtin_bswap16(value);
    }
    else if constexpr (sizeof(T) == 4)
    {
        return __builtin_bswap32(value);
    }
    else
    {
        return __builtin_bswap64(value);
    }
}

/// Stores an unsigned integer least significant byte first.
template <typename T> inline void Store(std::byte* destination, T value)
{
    if constexpr (std::endian::native == std::endian::big)
    {
        value = ByteSwap(value);
    }
    std::memcpy(destination, &value, sizeof(T));
}

/// Loads an unsigned integer stored least significant byte first.
template <typename T> inline T Load(const std::byte* source)
{
    T value;
    std::memcpy(&value, source, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
    {
        value = ByteSwap(value);
    }
    return value;
}

} // namespace Dunmarrow::Buffers::LittleEndian
