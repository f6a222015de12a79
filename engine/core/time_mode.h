#pragma once

namespace Engine
{

/// Which clock a timer, routine wait or tween follows: scaled stops while the time scale is 0.
enum class TimeMode
{
    Scaled,
    Unscaled,
};

} // namespace Engine
