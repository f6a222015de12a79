#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (SceneObject* child : GetSceneObject().Children())
    {
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (child->ActiveSelf() && (element == nullptr || !element->Enabled() || !element->IgnoreLayout()))
        {
            if (RectTransform* rect = child->GetComponent<RectTransform>())
            {
                children.push_back(rect);
            }
        }
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft)
{
    const Vector2 size = child.Size();
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

void LinearLayoutGroup::FitSize()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (!FitContent() || own == nullptr)
    {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    float total = 0.0f;
    for (const RectTransform* child : children)
    {
        total += _horizontal ? child->Size().x : child->Size().y;
    }
    total += _spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    const LayoutPadding& p = Padding();
    const Vector2 size = own->Size();
    own->SetSize(_horizontal ? Vector2{total + p.left + p.right, size.y}
                             : Vector2{size.x, total + p.top + p.bottom});
}

void LinearLayoutGroup::Arrange()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
    {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    const LayoutPadding& p = Padding();
    const Vector2 area{own->Size().x - p.left - p.right, own->Size().y - p.top - p.bottom};
    float total = 0.0f;
    for (const RectTransform* child : children)
    {
        total += _horizontal ? child->Size().x : child->Size().y;
    }
    total += _spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    const float alongFactor =
        _horizontal ? HorizontalFactor(ChildAlignment()) : VerticalFactor(ChildAlignment());
    const float acrossFactor =
        _horizontal ? VerticalFactor(ChildAlignment()) : HorizontalFactor(ChildAlignment());
    float cursor = ((_horizontal ? area.x : area.y) - total) * alongFactor;
    for (RectTransform* child : children)
    {
        const Vector2 size = child->Size();
        if (_horizontal)
        {
            PlaceChild(*child, {p.left + cursor, p.top + (area.y - size.y) * acrossFactor});
            cursor += size.x + _spacing;
        }
        else
        {
            PlaceChild(*child, {p.left + (area.x - size.x) * acrossFactor, p.top + cursor});
            cursor += size.y + _spacing;
        }
    }
}

int GridLayoutGroup::Columns() const
{
    if (_columns > 0)
    {
        return _columns;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    const float width = own != nullptr ? own->Size().x - Padding().left - Padding().right : 0.0f;
    return std::max(1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x))));
}

void GridLayoutGroup::FitSize()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (!FitContent() || own == nullptr)
    {
        return;
    }
    const int count = static_cast<int>(LayoutChildren().size());
    const int columns = Columns();
    const int rows = (count + columns - 1) / columns;
    const float height =
        static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
    own->SetSize({own->Size().x, height + Padding().top + Padding().bottom});
}

void GridLayoutGroup::Arrange()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
    {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    const int columns = Columns();
    const int count = static_cast<int>(children.size());
    const int usedColumns = std::min(columns, std::max(count, 1));
    const int rows = (count + columns - 1) / columns;
    const LayoutPadding& p = Padding();
    const Vector2 block{
        static_cast<float>(usedColumns) * _cellSize.x + static_cast<float>(usedColumns - 1) * _spacing.x,
        static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _spacing.y};
    const Vector2 area{own->Size().x - p.left - p.right, own->Size().y - p.top - p.bottom};
    const Vector2 start{p.left + (area.x - block.x) * HorizontalFactor(ChildAlignment()),
                        p.top + (area.y - block.y) * VerticalFactor(ChildAlignment())};
    for (int i = 0; i < count; ++i)
    {
        RectTransform& child = *children[static_cast<size_t>(i)];
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(_cellSize);
        PlaceChild(child, {start.x + static_cast<float>(i % columns) * (_cellSize.x + _spacing.x),
                           start.y + static_cast<float>(i / columns) * (_cellSize.y + _spacing.y)});
    }
}

} // namespace Engine
