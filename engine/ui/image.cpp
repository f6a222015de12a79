#include "engine/ui/image.h"

#include "engine/core/vector2.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{
namespace
{

/// A plain coloured quad, for images without a sprite when no atlas is installed.
void DrawColorQuad(IGraphicsDevice& device, const SpriteDraw& draw)
{
    const float radians = draw.angle * DEGREES_TO_RADIANS;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float corners[4][2] = {
        {0, 0}, {draw.rect.width, 0}, {draw.rect.width, draw.rect.height}, {0, draw.rect.height}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        const float lx = corners[i][0] - draw.pivot.x;
        const float ly = corners[i][1] - draw.pivot.y;
        vertices[i] = {draw.rect.x + draw.pivot.x + lx * cs - ly * sn,
                       draw.rect.y + draw.pivot.y + lx * sn + ly * cs, draw.tint, 0, 0};
    }
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(0, vertices, INDICES);
}

} // namespace

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize()
{
    if (_sprite == nullptr)
    {
        return;
    }
    if (RectTransform* rect = GetComponent<RectTransform>())
    {
        rect->SetSize({static_cast<float>(_sprite->Width()), static_cast<float>(_sprite->Height())});
    }
}

void Image::Draw(const UiDrawContext& context, const UiGeometry& geometry) const
{
    if (context.device == nullptr)
    {
        return;
    }
    SpriteDraw draw;
    draw.sprite =
        _sprite != nullptr ? _sprite : Graphics::FindSprite(std::string(BuiltinSprites::WHITE).c_str());
    draw.rect = geometry.rect;
    draw.tint = Color32::From(DrawColor(context));
    draw.angle = geometry.angle;
    draw.pivot = geometry.pivot;
    draw.pixelScale = geometry.scale;
    if (draw.tint.a == 0)
    {
        return;
    }
    if (_preserveAspect && _sprite != nullptr && (_type == ImageType::Simple || _type == ImageType::Filled))
    {
        const float aspect = static_cast<float>(_sprite->Width()) / static_cast<float>(_sprite->Height());
        const float w = std::min(draw.rect.width, draw.rect.height * aspect);
        const float h = w / aspect;
        draw.rect.x += (draw.rect.width - w) * 0.5f;
        draw.rect.y += (draw.rect.height - h) * 0.5f;
        draw.pivot.x -= (geometry.rect.width - w) * 0.5f;
        draw.pivot.y -= (geometry.rect.height - h) * 0.5f;
        draw.rect.width = w;
        draw.rect.height = h;
    }
    if (draw.sprite == nullptr)
    {
        if (_type == ImageType::Filled && _fillMethod != FillMethod::Radial360)
        {
            const float a = _fillAmount;
            const bool horizontal = _fillMethod == FillMethod::Horizontal;
            const float cut = (horizontal ? draw.rect.width : draw.rect.height) * (1.0f - a);
            // Start means left (horizontal) or bottom (vertical, where the top is cut).
            if (horizontal)
            {
                draw.rect.width -= cut;
                if (_fillOrigin == FillOrigin::End)
                {
                    draw.rect.x += cut;
                    draw.pivot.x -= cut;
                }
            }
            else
            {
                draw.rect.height -= cut;
                if (_fillOrigin == FillOrigin::Start)
                {
                    draw.rect.y += cut;
                    draw.pivot.y -= cut;
                }
            }
        }
        DrawColorQuad(*context.device, draw);
        return;
    }
    switch (_type)
    {
    case ImageType::Simple:
        DrawSpriteSimple(*context.device, draw);
        break;
    case ImageType::Sliced:
        DrawSpriteSliced(*context.device, draw);
        break;
    case ImageType::Tiled:
        DrawSpriteTiled(*context.device, draw);
        break;
    case ImageType::Filled:
        DrawSpriteFilled(*context.device, draw, _fillMethod, _fillOrigin, _fillAmount);
        break;
    }
}

} // namespace Engine
