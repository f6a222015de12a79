#include "engine/render/sprite_drawing.h"

#include "engine/core/vector2.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine
{
namespace
{

/// A part of the sprite (in full-size sprite pixels, y down) drawn into a part of the rectangle (in
/// output pixels relative to the rectangle's top-left).
struct Piece
{
    float sx;
    float sy;
    float sw;
    float sh;
    float dx;
    float dy;
    float dw;
    float dh;
};

void DrawPiece(IGraphicsDevice& device, const SpriteDraw& draw, const SpriteLevel& level, const Piece& piece)
{
    if (piece.dw <= 0.0f || piece.dh <= 0.0f || piece.sw <= 0.0f || piece.sh <= 0.0f)
    {
        return;
    }
    const Sprite& sprite = *draw.sprite;
    const float kx = static_cast<float>(level.rect.width) / static_cast<float>(sprite.Width());
    const float ky = static_cast<float>(level.rect.height) / static_cast<float>(sprite.Height());
    // A mirrored drawing takes each piece from the mirrored place of the sprite and of the rectangle.
    const float sx = draw.flipX ? static_cast<float>(sprite.Width()) - piece.sx - piece.sw : piece.sx;
    const float sy = draw.flipY ? static_cast<float>(sprite.Height()) - piece.sy - piece.sh : piece.sy;
    const float dx = draw.flipX ? draw.rect.width - piece.dx - piece.dw : piece.dx;
    const float dy = draw.flipY ? draw.rect.height - piece.dy - piece.dh : piece.dy;
    QuadDraw quad;
    quad.texture = level.texture;
    quad.source = {level.rect.x + static_cast<int>(std::lround(sx * kx)),
                   level.rect.y + static_cast<int>(std::lround(sy * ky)),
                   std::max(1, static_cast<int>(std::lround(piece.sw * kx))),
                   std::max(1, static_cast<int>(std::lround(piece.sh * ky)))};
    quad.target = {draw.rect.x + dx, draw.rect.y + dy, piece.dw, piece.dh};
    quad.tint = draw.tint;
    quad.flipX = draw.flipX;
    quad.flipY = draw.flipY;
    quad.angle = draw.angle;
    quad.pivotX = draw.pivot.x - dx;
    quad.pivotY = draw.pivot.y - dy;
    device.DrawQuad(quad);
}

bool Drawable(const SpriteDraw& draw)
{
    return draw.sprite != nullptr && !draw.sprite->Levels().empty() && draw.tint.a > 0 &&
           draw.rect.width > 0.0f && draw.rect.height > 0.0f;
}

/// Point where the ray from the rectangle's centre at `angle` (radians, counter-clockwise from +x on
/// a y-up plane) leaves a rectangle of half size (hw, hh).
Vector2 RayToEdge(float angle, float hw, float hh)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float tx = std::abs(c) > 1e-6f ? hw / std::abs(c) : 1e9f;
    const float ty = std::abs(s) > 1e-6f ? hh / std::abs(s) : 1e9f;
    const float t = std::min(tx, ty);
    return {c * t, s * t};
}

} // namespace

void DrawSpriteSimple(IGraphicsDevice& device, const SpriteDraw& draw)
{
    if (!Drawable(draw))
    {
        return;
    }
    const Sprite& sprite = *draw.sprite;
    const SpriteLevel& level = sprite.LevelFor(draw.rect.width / static_cast<float>(sprite.Width()));
    DrawPiece(device, draw, level,
              {0, 0, static_cast<float>(sprite.Width()), static_cast<float>(sprite.Height()), 0, 0,
               draw.rect.width, draw.rect.height});
}

void DrawSpriteSliced(IGraphicsDevice& device, const SpriteDraw& draw)
{
    if (!Drawable(draw))
    {
        return;
    }
    const Sprite& sprite = *draw.sprite;
    const SpriteBorder& b = sprite.Border();
    if (b.IsZero())
    {
        DrawSpriteSimple(device, draw);
        return;
    }
    const SpriteLevel& level = sprite.LevelFor(draw.pixelScale);
    const float w = static_cast<float>(sprite.Width());
    const float h = static_cast<float>(sprite.Height());
    // Margins shrink together when the rectangle is smaller than both margins.
    const float fit = std::min({1.0f, draw.rect.width / std::max((b.left + b.right) * draw.pixelScale, 1e-3f),
                                draw.rect.height / std::max((b.top + b.bottom) * draw.pixelScale, 1e-3f)});
    const float left = b.left * draw.pixelScale * fit;
    const float right = b.right * draw.pixelScale * fit;
    const float top = b.top * draw.pixelScale * fit;
    const float bottom = b.bottom * draw.pixelScale * fit;
    const float sxs[4] = {0, b.left, w - b.right, w};
    const float sys[4] = {0, b.top, h - b.bottom, h};
    const float dxs[4] = {0, left, draw.rect.width - right, draw.rect.width};
    const float dys[4] = {0, top, draw.rect.height - bottom, draw.rect.height};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            DrawPiece(device, draw, level,
                      {sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row], dxs[col],
                       dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]});
        }
    }
}

void DrawSpriteTiled(IGraphicsDevice& device, const SpriteDraw& draw)
{
    if (!Drawable(draw))
    {
        return;
    }
    const Sprite& sprite = *draw.sprite;
    const SpriteLevel& level = sprite.LevelFor(draw.pixelScale);
    const float tileW = static_cast<float>(sprite.Width()) * draw.pixelScale;
    const float tileH = static_cast<float>(sprite.Height()) * draw.pixelScale;
    if (tileW < 0.5f || tileH < 0.5f)
    {
        return;
    }
    SpriteDraw unflipped = draw;
    unflipped.flipX = false;
    unflipped.flipY = false;
    // Tiles start at the lower-left corner; rows go upwards, so the top row is the one cut.
    for (float y = draw.rect.height; y > 0.0f; y -= tileH)
    {
        const float dh = std::min(tileH, y);
        for (float x = 0.0f; x < draw.rect.width; x += tileW)
        {
            const float dw = std::min(tileW, draw.rect.width - x);
            DrawPiece(device, unflipped, level,
                      {0, static_cast<float>(sprite.Height()) * (1.0f - dh / tileH),
                       static_cast<float>(sprite.Width()) * dw / tileW,
                       static_cast<float>(sprite.Height()) * dh / tileH, x, y - dh, dw, dh});
        }
    }
}

void DrawSpriteFilled(IGraphicsDevice& device, const SpriteDraw& draw, FillMethod method, FillOrigin origin,
                      float amount)
{
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (!Drawable(draw) || a <= 0.0f)
    {
        return;
    }
    const Sprite& sprite = *draw.sprite;
    const float w = static_cast<float>(sprite.Width());
    const float h = static_cast<float>(sprite.Height());
    const SpriteLevel& level = sprite.LevelFor(draw.rect.width / w);
    if (method == FillMethod::Horizontal)
    {
        const bool fromLeft = origin == FillOrigin::Start;
        DrawPiece(device, draw, level,
                  {fromLeft ? 0 : w * (1 - a), 0, w * a, h, fromLeft ? 0 : draw.rect.width * (1 - a), 0,
                   draw.rect.width * a, draw.rect.height});
        return;
    }
    if (method == FillMethod::Vertical)
    {
        const bool fromBottom = origin == FillOrigin::Start;
        DrawPiece(device, draw, level,
                  {0, fromBottom ? h * (1 - a) : 0, w, h * a, 0, fromBottom ? draw.rect.height * (1 - a) : 0,
                   draw.rect.width, draw.rect.height * a});
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, clockwise from the top (or bottom).
    const float hw = draw.rect.width * 0.5f;
    const float hh = draw.rect.height * 0.5f;
    const float start =
        origin == FillOrigin::Start ? std::numbers::pi_v<float> * 0.5f : -std::numbers::pi_v<float> * 0.5f;
    const float sweep = a * 2.0f * std::numbers::pi_v<float>;
    std::vector<Vector2> edge;
    edge.push_back(RayToEdge(start, hw, hh));
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    std::vector<float> corners;
    for (float corner : cornerAngles)
    {
        // Clockwise distance from the start to this corner, in [0, 2π).
        float d = start - corner;
        while (d < 0.0f)
        {
            d += 2.0f * std::numbers::pi_v<float>;
        }
        while (d >= 2.0f * std::numbers::pi_v<float>)
        {
            d -= 2.0f * std::numbers::pi_v<float>;
        }
        if (d > 0.0f && d < sweep)
        {
            corners.push_back(d);
        }
    }
    std::sort(corners.begin(), corners.end());
    for (float d : corners)
    {
        edge.push_back(RayToEdge(start - d, hw, hh));
    }
    edge.push_back(RayToEdge(start - sweep, hw, hh));

    const float u0 = static_cast<float>(level.rect.x);
    const float v0 = static_cast<float>(level.rect.y);
    const float radians = draw.angle * DEGREES_TO_RADIANS;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    auto vertex = [&](Vector2 local)
    {
        // `local` is relative to the centre with y up; the output has y down.
        const float px = hw + local.x;
        const float py = hh - local.y;
        float u = px / draw.rect.width;
        float v = py / draw.rect.height;
        if (draw.flipX)
        {
            u = 1.0f - u;
        }
        if (draw.flipY)
        {
            v = 1.0f - v;
        }
        const float rx = px - draw.pivot.x;
        const float ry = py - draw.pivot.y;
        Vertex out;
        out.x = draw.rect.x + draw.pivot.x + rx * cs - ry * sn;
        out.y = draw.rect.y + draw.pivot.y + rx * sn + ry * cs;
        out.color = draw.tint;
        out.u = u0 + u * static_cast<float>(level.rect.width);
        out.v = v0 + v * static_cast<float>(level.rect.height);
        return out;
    };
    std::vector<Vertex> vertices;
    vertices.push_back(vertex({0, 0}));
    for (Vector2 p : edge)
    {
        vertices.push_back(vertex(p));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    device.DrawTriangles(level.texture, vertices, indices);
}

} // namespace Engine
