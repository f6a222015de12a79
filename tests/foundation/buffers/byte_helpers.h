#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace Dunmarrow::Buffers::Testing
{

inline std::vector<std::byte> Bytes(std::initializer_list<unsigned> values)
{
    std::vector<std::byte> bytes;
    for (unsigned value : values)
    {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

inline std::vector<std::byte> ToVector(std::span<const std::byte> bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace Dunmarrow::Buffers::Testing
