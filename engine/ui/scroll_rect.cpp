#include "engine/ui/scroll_rect.h"

#include "engine/core/pointer_event.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

/// Share of the coasting speed kept after one second.
constexpr float DECELERATION_RATE = 0.135f;

} // namespace

float ScrollRect::Scale() const
{
    const RectTransform* content = _content.Get();
    const float scale = content != nullptr ? content->GetTransform().LossyScale() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

Vector2 ScrollRect::Overshoot() const
{
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (content == nullptr || viewport == nullptr)
    {
        return {};
    }
    // Both rectangles in the viewport's space (scroll views are not turned).
    const Transform& vt = viewport->GetTransform();
    Vector2 corners[4];
    content->GetWorldCorners(corners);
    const Vector2 cMin = vt.InverseTransformPoint(corners[0]);
    const Vector2 cMax = vt.InverseTransformPoint(corners[2]);
    const Rect view = viewport->GetRect();
    auto axis = [](float cLo, float cHi, float vLo, float vHi, bool alignHigh)
    {
        if (cHi - cLo <= vHi - vLo)
        {
            return alignHigh ? vHi - cHi : vLo - cLo;
        }
        if (cLo > vLo)
        {
            return vLo - cLo;
        }
        if (cHi < vHi)
        {
            return vHi - cHi;
        }
        return 0.0f;
    };
    return {_horizontal ? axis(cMin.x, cMax.x, view.x, view.x + view.width, false) : 0.0f,
            _vertical ? axis(cMin.y, cMax.y, view.y, view.y + view.height, true) : 0.0f};
}

void ScrollRect::ScrollBy(Vector2 delta)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    const Vector2 step{_horizontal ? delta.x : 0.0f, _vertical ? delta.y : 0.0f};
    content->SetAnchoredPosition(content->AnchoredPosition() + step);
    content->SetAnchoredPosition(content->AnchoredPosition() + Overshoot());
}

float ScrollRect::VerticalNormalizedPosition() const
{
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (content == nullptr || viewport == nullptr)
    {
        return 0.0f;
    }
    const float range = content->Size().y - viewport->Size().y;
    if (range <= 0.0f)
    {
        return 0.0f;
    }
    Vector2 corners[4];
    content->GetWorldCorners(corners);
    const float top = viewport->GetTransform().InverseTransformPoint(corners[1]).y;
    const Rect view = viewport->GetRect();
    return std::clamp((top - (view.y + view.height)) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (content == nullptr || viewport == nullptr)
    {
        return;
    }
    const float range = std::max(content->Size().y - viewport->Size().y, 0.0f);
    ScrollBy({0.0f, (std::clamp(position, 0.0f, 1.0f) - VerticalNormalizedPosition()) * range});
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*event*/)
{
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    const Vector2 delta = event.delta / Scale();
    ScrollBy(delta);
    const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    // Smoothed, so that a last jittery move does not decide the coasting speed.
    _velocity = Vector2::LerpUnclamped(_velocity, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/)
{
    _dragging = false;
}

void ScrollRect::OnScroll(float deltaX, float deltaY)
{
    _velocity = {};
    // A wheel turned away from the player moves the view up, i.e. the content down.
    ScrollBy({-deltaX * _sensitivity, -deltaY * _sensitivity});
}

void ScrollRect::LateUpdate()
{
    if (_dragging || _velocity.SqrMagnitude() < 1.0f)
    {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    ScrollBy(_velocity * dt);
    _velocity *= std::pow(DECELERATION_RATE, dt);
    if (Overshoot() != Vector2{} || _velocity.SqrMagnitude() < 1.0f)
    {
        _velocity = {};
    }
}

} // namespace Engine
