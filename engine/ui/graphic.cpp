#include "engine/ui/graphic.h"

#include "engine/core/transform.h"
#include "engine/render/color32.h"
#include "engine/ui/rect_transform.h"

namespace Engine
{

UiGeometry UiGeometry::Of(const RectTransform& rect, int screenHeight)
{
    rect.Refresh();
    const Transform& transform = rect.GetTransform();
    const Rect local = rect.GetRect();
    const float scale = transform.LossyScale();
    const Vector2 pivotScreen = transform.Position();
    UiGeometry geometry;
    geometry.scale = scale;
    geometry.rect.width = local.width * scale;
    geometry.rect.height = local.height * scale;
    // The pivot is the local origin; the rectangle's top-left corner is up and left of it.
    geometry.pivot = {-local.x * scale, (local.y + local.height) * scale};
    geometry.rect.x = pivotScreen.x - geometry.pivot.x;
    geometry.rect.y = static_cast<float>(screenHeight) - pivotScreen.y - geometry.pivot.y;
    geometry.angle = -transform.Rotation();
    return geometry;
}

Color Graphic::DrawColor(const UiDrawContext& context) const
{
    Color c = Multiply(GetColor(), _stateTint);
    c.a *= context.alpha;
    return c;
}

} // namespace Engine
