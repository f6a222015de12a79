#pragma once

namespace Engine
{

/// A rectangle of whole pixels; x grows rightwards and y downwards from the top-left corner.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;

    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

} // namespace Engine
