#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/render/text_alignment.h"

#include <vector>

namespace Engine
{

class RectTransform;

/// Space kept free inside a layout's rectangle, in UI units.
struct LayoutPadding
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Settings of one node for the layout group of its parent: with `IgnoreLayout` the group leaves the
/// node where it is (a shadow or a badge over a list item).
class LayoutElement final : public ComponentBase<LayoutElement>
{
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }

private:
    bool _ignoreLayout = false;
};

/// Places the active children of its node (those with a rectangle, unless they ignore layout) in a row, a
/// column or a grid, at their own sizes, from the top-left corner inwards; the block of children is aligned
/// in the node by `ChildAlignment`. With `FitContent` the node grows or shrinks along the layout's direction
/// to hold exactly its children (a list inside a scroll view). The UI layout pass runs it every frame.
class LayoutGroup : public Component
{
public:
    const LayoutPadding& Padding() const { return _padding; }
    void SetPadding(const LayoutPadding& padding) { _padding = padding; }
    TextAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    /// Resizes the node to its children when `FitContent` is set.
    virtual void FitSize() = 0;
    /// Places the children.
    virtual void Arrange() = 0;

protected:
    /// The children that take part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts `child`'s top-left corner at `topLeft` (UI units from the node's top-left corner, y down).
    static void PlaceChild(RectTransform& child, Vector2 topLeft);

private:
    LayoutPadding _padding;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _fitContent = false;
};

/// A row (horizontal) or a column (vertical) of children with `Spacing` between them.
class LinearLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    void FitSize() override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : _horizontal(horizontal) {}

private:
    bool _horizontal;
    float _spacing = 0.0f;
};

class HorizontalLayoutGroup final : public ComponentBase<HorizontalLayoutGroup, LinearLayoutGroup>
{
public:
    HorizontalLayoutGroup() : ComponentBase(true) {}
};

class VerticalLayoutGroup final : public ComponentBase<VerticalLayoutGroup, LinearLayoutGroup>
{
public:
    VerticalLayoutGroup() : ComponentBase(false) {}
};

/// Children in cells of one size, row by row from the top-left. `ColumnCount` fixes the columns; 0
/// fits as many as the width allows. Children are resized to the cell.
class GridLayoutGroup final : public ComponentBase<GridLayoutGroup, LayoutGroup>
{
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    int ColumnCount() const { return _columns; }
    void SetColumnCount(int columns) { _columns = columns; }

    void FitSize() override;
    void Arrange() override;

private:
    int Columns() const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    int _columns = 0;
};

} // namespace Engine
