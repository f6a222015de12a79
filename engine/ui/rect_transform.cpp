#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Engine
{

RectTransform* RectTransform::ParentOf(const SceneObject& object)
{
    return object.Parent() != nullptr ? object.Parent()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentOf(GetSceneObject());
    const Rect area = parent != nullptr ? parent->GetRect() : Rect{};
    return {area.x + area.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            area.y + area.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

void RectTransform::Refresh() const
{
    const Vector2 reference = AnchorReference();
    if (_hasReference && reference != _reference)
    {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + (reference - _reference));
    }
    _reference = reference;
    _hasReference = true;
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    Refresh();
    _anchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    Refresh();
    _anchorMax = anchor;
    Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    Refresh();
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    Refresh();
    _pivot = pivot;
    Refresh();
}

Vector2 RectTransform::AnchoredPosition() const
{
    Refresh();
    return GetTransform().LocalPosition() - _reference;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Refresh();
    GetTransform().SetLocalPosition(_reference + position);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax)
{
    // With the reference area's size A: size = A + sizeDelta, and the lower-left corner sits at
    // offsetMin, the upper-right at offsetMax from the area's corners.
    _sizeDelta = offsetMax - offsetMin;
    SetAnchoredPosition({offsetMin.x + _sizeDelta.x * _pivot.x, offsetMin.y + _sizeDelta.y * _pivot.y});
}

void RectTransform::FillParent(float inset)
{
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets({inset, inset}, {-inset, -inset});
}

Rect RectTransform::GetRect() const
{
    const RectTransform* parent = ParentOf(GetSceneObject());
    const Vector2 parentSize = parent != nullptr ? parent->GetRect().Size() : Vector2{};
    const Vector2 size{parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                       parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size)
{
    const Vector2 current = GetRect().Size();
    _sizeDelta += size - current;
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const
{
    Refresh();
    const Rect r = GetRect();
    const Transform& transform = GetTransform();
    corners[0] = transform.TransformPoint({r.x, r.y});
    corners[1] = transform.TransformPoint({r.x, r.y + r.height});
    corners[2] = transform.TransformPoint({r.x + r.width, r.y + r.height});
    corners[3] = transform.TransformPoint({r.x + r.width, r.y});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    Refresh();
    return GetRect().Contains(GetTransform().InverseTransformPoint(screen));
}

Vector2 RectTransform::ScreenCenter() const
{
    Refresh();
    return GetTransform().TransformPoint(GetRect().Center());
}

} // namespace Engine
