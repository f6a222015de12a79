#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_handler.h"

namespace Engine
{

class RectTransform;

/// A scroll view: its node is the viewport (give it a `RectMask` to clip), `Content` a child that is
/// dragged inside it, vertically and/or horizontally. Content never leaves the viewport's edges
/// (short content stays at the top-left); released drags coast and slow down. The mouse wheel scrolls.
class ScrollRect final : public ComponentBase<ScrollRect>, public IScrollHandler
{
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    /// UI units per wheel step.
    float ScrollSensitivity() const { return _sensitivity; }
    void SetScrollSensitivity(float units) { _sensitivity = units; }

    /// Moves the content by `delta` UI units (as a drag would), then keeps it inside the viewport.
    void ScrollBy(Vector2 delta);
    /// 0 at the top, 1 at the bottom of the scrollable range (0 when everything fits).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(float deltaX, float deltaY) override;
    void LateUpdate() override;

private:
    /// How far the content must move (UI units) to sit inside the viewport again.
    Vector2 Overshoot() const;
    /// Screen pixels per UI unit of the content.
    float Scale() const;

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    float _sensitivity = 60.0f;
    bool _dragging = false;
    Vector2 _velocity;
};

} // namespace Engine
