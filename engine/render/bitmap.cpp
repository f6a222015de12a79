#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{

using Premultiplied = std::array<float, 4>;

/// Weights of the source cells [0, srcSize) that cover destination cell `d` when srcSize maps onto
/// dstSize cells; calls `visit(sourceIndex, weight)` with weights summing to 1.
template <typename Visit> void ForEachCoverage(int d, int srcSize, int dstSize, Visit&& visit)
{
    const double scale = static_cast<double>(srcSize) / dstSize;
    const double begin = d * scale;
    const double end = begin + scale;
    for (int s = static_cast<int>(std::floor(begin)); s < srcSize && s < end; ++s)
    {
        const double overlap = std::min<double>(s + 1, end) - std::max<double>(s, begin);
        if (overlap > 0)
        {
            visit(s, static_cast<float>(overlap / scale));
        }
    }
}

} // namespace

Bitmap::Bitmap(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill)
{
}

void Bitmap::BlendPixel(int x, int y, Color32 src, float coverage)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
    {
        return;
    }
    const float sa = static_cast<float>(src.a) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0.0f)
    {
        return;
    }
    Color32& dst = At(x, y);
    const float da = static_cast<float>(dst.a) / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d)
    {
        const float v = (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
           static_cast<std::uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f))};
}

void Bitmap::DrawImage(const Bitmap& src, int x, int y)
{
    for (int sy = 0; sy < src.Height(); ++sy)
    {
        for (int sx = 0; sx < src.Width(); ++sx)
        {
            BlendPixel(x + sx, y + sy, src.At(sx, sy));
        }
    }
}

void Bitmap::CopyImage(const Bitmap& src, int x, int y)
{
    for (int sy = std::max(0, -y); sy < src.Height() && y + sy < _height; ++sy)
    {
        for (int sx = std::max(0, -x); sx < src.Width() && x + sx < _width; ++sx)
        {
            At(x + sx, y + sy) = src.At(sx, sy);
        }
    }
}

Bitmap Bitmap::Cropped(PixelRect rect) const
{
    const int x0 = std::clamp(rect.x, 0, _width);
    const int y0 = std::clamp(rect.y, 0, _height);
    const int x1 = std::clamp(rect.x + rect.width, x0, _width);
    const int y1 = std::clamp(rect.y + rect.height, y0, _height);
    Bitmap out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
    {
        std::copy_n(&At(x0, y), x1 - x0, &out.At(0, y - y0));
    }
    return out;
}

Bitmap Bitmap::Resized(int width, int height) const
{
    if (width <= 0 || height <= 0 || Empty())
    {
        return Bitmap(width, height);
    }
    // Horizontal pass into premultiplied floats, then vertical pass back to straight bytes.
    std::vector<Premultiplied> rows(static_cast<size_t>(width) * _height, Premultiplied{});
    for (int y = 0; y < _height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            Premultiplied& acc = rows[static_cast<size_t>(y) * width + x];
            ForEachCoverage(x, _width, width,
                            [&](int s, float w)
                            {
                                const Color32& p = At(s, y);
                                const float a = static_cast<float>(p.a) * w;
                                acc[0] += static_cast<float>(p.r) * a;
                                acc[1] += static_cast<float>(p.g) * a;
                                acc[2] += static_cast<float>(p.b) * a;
                                acc[3] += a;
                            });
        }
    }
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            Premultiplied acc{};
            ForEachCoverage(y, _height, height,
                            [&](int s, float w)
                            {
                                const Premultiplied& p = rows[static_cast<size_t>(s) * width + x];
                                for (size_t i = 0; i < 4; ++i)
                                {
                                    acc[i] += p[i] * w;
                                }
                            });
            if (acc[3] <= 0.0f)
            {
                continue;
            }
            auto channel = [&](float v)
            { return static_cast<std::uint8_t>(std::clamp(v / acc[3] + 0.5f, 0.0f, 255.0f)); };
            out.At(x, y) = {channel(acc[0]), channel(acc[1]), channel(acc[2]),
                            static_cast<std::uint8_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f))};
        }
    }
    return out;
}

Bitmap Bitmap::Flipped(bool horizontal, bool vertical) const
{
    Bitmap out(_width, _height);
    for (int y = 0; y < _height; ++y)
    {
        const int sy = vertical ? _height - 1 - y : y;
        for (int x = 0; x < _width; ++x)
        {
            out.At(x, y) = At(horizontal ? _width - 1 - x : x, sy);
        }
    }
    return out;
}

PixelRect Bitmap::OpaqueBounds(std::uint8_t threshold) const
{
    int minX = _width, minY = _height, maxX = -1, maxY = -1;
    for (int y = 0; y < _height; ++y)
    {
        for (int x = 0; x < _width; ++x)
        {
            if (At(x, y).a > threshold)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0)
    {
        return {};
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void Bitmap::Tint(const Color& tint)
{
    for (Color32& p : _pixels)
    {
        p = Color32::From(Multiply(p.ToColor(), tint));
    }
}

} // namespace Engine
