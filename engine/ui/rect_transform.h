#pragma once

#include "engine/core/component.h"
#include "engine/render/animation_targets.h"
#include "engine/ui/rect.h"

namespace Engine
{

/// The rectangle of a UI node, placed in its parent's rectangle. The anchors (fractions of the
/// parent's rectangle, (0, 0) its lower-left and (1, 1) its upper-right corner) give a reference area;
/// the size is that area's size plus `SizeDelta`; the pivot (a fraction of this rectangle) sits at
/// `AnchoredPosition` from the point of the reference area that the pivot names. Sizes and positions
/// are in UI units of the canvas.
///
/// The node's transform holds the same placement: its local position is the pivot's place in the
/// parent's space, so tweens of the transform move the node, and the anchored position follows. When
/// the parent's rectangle changes (a resized window) the node keeps its anchored position.
class RectTransform final : public ComponentBase<RectTransform>, public IPositionTarget
{
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) { _sizeDelta = sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// Places the node by its corners' distances from the reference area's corners: `offsetMin` from
    /// the lower-left, `offsetMax` from the upper-right (negative values are inside).
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    /// Stretches the node over the whole parent, inset by `inset` on every side.
    void FillParent(float inset = 0.0f);

    /// The rectangle in the node's own space (the pivot is the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    /// Sets `SizeDelta` so that the size becomes `size` with the current anchors.
    void SetSize(Vector2 size);

    /// The four corners in screen pixels (origin at the bottom left): lower-left, upper-left,
    /// upper-right, lower-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    /// Whether a screen point (pixels, origin at the bottom left) lies on the node's rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    /// The centre of the rectangle in screen pixels.
    Vector2 ScreenCenter() const;

    /// Moves the node's local position when the parent's rectangle or the anchors changed, so that the
    /// anchored position stays. The UI layout pass calls it every frame; reads call it as well.
    void Refresh() const;

    Vector2 AnimatedPosition() const override { return AnchoredPosition(); }
    void SetAnimatedPosition(Vector2 position) override { SetAnchoredPosition(position); }

    /// The rectangle node of `object`'s parent, or null.
    static RectTransform* ParentOf(const SceneObject& object);

private:
    /// The point of the parent's rectangle (in the parent's space) from which the anchored position
    /// is measured.
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _reference;
    mutable bool _hasReference = false;
};

} // namespace Engine
