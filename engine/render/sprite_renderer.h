#pragma once

#include "engine/core/color.h"
#include "engine/core/colored.h"
#include "engine/render/animation_targets.h"
#include "engine/render/world_renderer.h"

namespace Engine
{

class Sprite;

/// How a sprite fills its area: at its own size, nine-sliced to `Size()`, or repeated to fill `Size()`.
enum class SpriteDrawMode
{
    Simple,
    Sliced,
    Tiled,
};

/// Draws a sprite at its object's position (the sprite's pivot), scale and rotation, tinted by a
/// colour and optionally mirrored.
class SpriteRenderer final : public ComponentBase<SpriteRenderer, WorldRenderer>,
                             public IAlphaTarget,
                             public IColored
{
public:
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    /// The area in world units that sliced and tiled modes fill (before the object's scale).
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    /// The drawn area in world units before rotation: lower-left corner and size.
    void WorldBounds(Vector2& lowerLeft, Vector2& size) const;

    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    void Draw(const WorldView& view) const override;

private:
    const Sprite* _sprite = nullptr;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1.0f, 1.0f};
};

} // namespace Engine
