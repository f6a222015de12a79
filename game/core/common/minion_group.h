#pragma once

#include <cstdint>

namespace Core
{

/// The side a unit fights on.
enum class MinionGroup : int32_t
{
    Player = 0,
    Enemy = 1,
};

} // namespace Core
