#include "engine/ui/slider.h"

#include "engine/core/pointer_event.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Slider::Clean(float value) const
{
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers)
    {
        v = std::round(v);
    }
    return v;
}

void Slider::SetValue(float value)
{
    const float v = Clean(value);
    if (v == _value)
    {
        return;
    }
    SetValueWithoutNotify(v);
    onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value)
{
    _value = Clean(value);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max)
{
    _min = min;
    _max = max;
    SetValueWithoutNotify(_value);
}

float Slider::NormalizedValue() const
{
    return _max == _min ? 0.0f : std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get())
    {
        fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    }
    if (RectTransform* handle = _handleRect.Get())
    {
        handle->SetAnchors({t, 0.0f}, {t, 1.0f});
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEvent& event)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || !IsInteractable())
    {
        return;
    }
    const Rect local = rect->GetRect();
    const Vector2 p = GetTransform().InverseTransformPoint(event.position);
    if (local.width <= 0.0f)
    {
        return;
    }
    const float t = std::clamp((p.x - local.x) / local.width, 0.0f, 1.0f);
    SetValue(_min + (_max - _min) * t);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    SetFromPointer(event);
}

} // namespace Engine
