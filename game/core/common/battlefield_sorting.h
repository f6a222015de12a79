#pragma once

#include "runtime/game_math.h"

#include <cstdint>

namespace Core
{

/// The battlefield's drawing layers, back to front, as the engine's ordered layer ids: a later layer
/// always draws over an earlier one, whatever the sorting orders. Units stand on the engine's default
/// layer, so that a renderer nobody placed stands among them.
namespace SortingLayers
{
inline constexpr int32_t GROUND = -1;
inline constexpr int32_t UNITS = 0;
inline constexpr int32_t EFFECTS = 1;
inline constexpr int32_t WORLD_TEXT = 2;
} // namespace SortingLayers

/// Sorting order of a battlefield sprite at height `y`: lower objects draw in front.
constexpr int32_t SortingOrder(float y)
{
    return Runtime::TruncateToInt32(y * -1000.0f + 6000.0f);
}

} // namespace Core
