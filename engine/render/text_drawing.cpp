#include "engine/render/text_drawing.h"

#include "engine/render/color32.h"

namespace Engine
{

void DrawTextPicture(IGraphicsDevice& device, const TextPicture& picture, Vector2 topLeft, float scale,
                     const Color& color, const Color& outlineColor, float angle, Vector2 pivot)
{
    QuadDraw quad;
    quad.source = {0, 0, picture.width, picture.height};
    quad.target = {topLeft.x, topLeft.y, static_cast<float>(picture.width) * scale,
                   static_cast<float>(picture.height) * scale};
    quad.angle = angle;
    quad.pivotX = pivot.x;
    quad.pivotY = pivot.y;
    if (picture.outline != 0)
    {
        quad.texture = picture.outline;
        quad.tint = Color32::From(outlineColor.WithAlpha(outlineColor.a * color.a));
        device.DrawQuad(quad);
    }
    quad.texture = picture.glyphs;
    quad.tint = Color32::From(color);
    device.DrawQuad(quad);
}

} // namespace Engine
