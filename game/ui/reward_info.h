#pragma once

#include <cstdint>
#include <string>

namespace ProjectTarn
{

/// What the common reward popup shows: stones and gold.
struct RewardInfo
{
    int32_t Stone = 0;
    int32_t Gold = 0;

    /// "Stone: {0}, Gold: {1}".
    std::string ToString() const;
};

} // namespace ProjectTarn
