#pragma once

namespace Engine
{

/// Where text sits in its box: three rows (upper, middle, lower) by three columns (left, center,
/// right). Lines of several-line text are aligned by the column.
enum class TextAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 for left, 0.5 for center, 1 for right.
constexpr float HorizontalFactor(TextAlignment alignment)
{
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
/// 0 for upper, 0.5 for middle, 1 for lower (measured downwards from the top of the box).
constexpr float VerticalFactor(TextAlignment alignment)
{
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

} // namespace Engine
