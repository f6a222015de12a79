#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_drawing.h"

#include <cmath>

namespace Engine
{

void SpriteRenderer::WorldBounds(Vector2& lowerLeft, Vector2& size) const
{
    const Transform& transform = GetTransform();
    const float scale = transform.LossyScale();
    Vector2 pivot{0.5f, 0.5f};
    Vector2 local = _size;
    if (_sprite != nullptr)
    {
        pivot = _sprite->Pivot();
        if (_drawMode == SpriteDrawMode::Simple)
        {
            local = _sprite->WorldSize();
        }
    }
    // Mirroring turns the picture about its pivot.
    if (_flipX)
    {
        pivot.x = 1.0f - pivot.x;
    }
    if (_flipY)
    {
        pivot.y = 1.0f - pivot.y;
    }
    size = local * scale;
    lowerLeft = transform.Position() - Vector2{pivot.x * size.x, pivot.y * size.y};
}

void SpriteRenderer::Draw(const WorldView& view) const
{
    if (_sprite == nullptr || view.device == nullptr)
    {
        return;
    }
    Vector2 lowerLeft;
    Vector2 size;
    WorldBounds(lowerLeft, size);
    const Vector2 topLeft = view.ToPixels({lowerLeft.x, lowerLeft.y + size.y});
    SpriteDraw draw;
    draw.sprite = _sprite;
    draw.rect = {topLeft.x, topLeft.y, size.x * view.pixelsPerUnit, size.y * view.pixelsPerUnit};
    // Off-screen sprites are skipped; a turned one may reach up to its diagonal further.
    const float margin =
        GetTransform().Rotation() == 0.0f ? 0.0f : std::hypot(draw.rect.width, draw.rect.height);
    if (draw.rect.x > static_cast<float>(view.width) + margin ||
        draw.rect.y > static_cast<float>(view.height) + margin || draw.rect.x + draw.rect.width < -margin ||
        draw.rect.y + draw.rect.height < -margin)
    {
        return;
    }
    draw.tint = Color32::From(_color);
    draw.flipX = _flipX;
    draw.flipY = _flipY;
    draw.angle = -GetTransform().Rotation();
    const Vector2 pivotPixels = view.ToPixels(GetTransform().Position());
    draw.pivot = {pivotPixels.x - draw.rect.x, pivotPixels.y - draw.rect.y};
    draw.pixelScale = view.pixelsPerUnit * GetTransform().LossyScale() / _sprite->PixelsPerUnit();
    switch (_drawMode)
    {
    case SpriteDrawMode::Simple:
        DrawSpriteSimple(*view.device, draw);
        break;
    case SpriteDrawMode::Sliced:
        DrawSpriteSliced(*view.device, draw);
        break;
    case SpriteDrawMode::Tiled:
        DrawSpriteTiled(*view.device, draw);
        break;
    }
}

} // namespace Engine
