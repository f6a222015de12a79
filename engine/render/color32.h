#pragma once

#include "engine/core/color.h"

#include <algorithm>
#include <cstdint>

namespace Engine
{

/// A colour in 8 bits per channel, the form pixels are stored in.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;

    /// Rounds and clamps each channel of `c` to 0..255.
    static constexpr Color32 From(const Color& c)
    {
        auto to8 = [](float v)
        { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }

    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

/// A colour written as in palettes: ColorFromHex(0xRRGGBB).
constexpr Color ColorFromHex(std::uint32_t rgb, float alpha = 1.0f)
{
    return Color::FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                            static_cast<int>(rgb & 0xFF))
        .WithAlpha(alpha);
}

/// Channel-wise product of two colours (tinting).
constexpr Color Multiply(const Color& a, const Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace Engine
