#pragma once

#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/render/graphics_device.h"
#include "engine/render/pixel_rect.h"

#include <vector>

namespace Engine
{

/// The unstretched margins of a nine-slice sprite, in pixels of its full-size picture.
struct SpriteBorder
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

/// How a picture becomes a sprite.
struct SpriteSettings
{
    /// The point of the picture placed at its object's position: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};
    /// Picture pixels per world unit when drawn in the world.
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    /// Also keep half, quarter, ... size copies so that shrunk drawings stay smooth.
    bool mipmaps = true;
};

/// One size of a sprite's picture: where it lies in which atlas texture.
struct SpriteLevel
{
    int page = 0;
    PixelRect rect;
    TextureId texture = 0;
};

/// A named picture in the sprite atlas. Sprites are made at start-up and live as long as the atlas;
/// components refer to them by plain pointer.
class Sprite : public Object
{
public:
    Sprite(std::string name, int width, int height, const SpriteSettings& settings);

    /// Size of the full-size picture in pixels (the native size of images showing it).
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const SpriteBorder& Border() const { return _border; }
    /// Size in world units (pixels ÷ pixels per unit).
    Vector2 WorldSize() const { return {_width / _pixelsPerUnit, _height / _pixelsPerUnit}; }

    const std::vector<SpriteLevel>& Levels() const { return _levels; }
    /// The smallest level still at least as large as the picture drawn `scale` times its full size.
    const SpriteLevel& LevelFor(float scale) const;

private:
    friend class SpriteAtlas;
    friend class SpriteAtlasBuilder;

    int _width;
    int _height;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
    std::vector<SpriteLevel> _levels;
};

} // namespace Engine
