#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine
{

class RectTransform;

/// A value between a minimum and a maximum (0 and 1 by default), shown left to right by a fill
/// rectangle stretched to the value and a handle placed at it. While interactable, pressing or
/// dragging on it sets the value from the pointer.
class Slider final : public ComponentBase<Slider, Selectable>
{
public:
    UiEvent<float> onValueChanged;

    float Value() const { return _value; }
    /// Sets the value (clamped, rounded when whole numbers are asked for); listeners are called when
    /// it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole) { _wholeNumbers = whole; }
    /// The value as a share of the range, 0 to 1.
    float NormalizedValue() const;

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Clean(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void UpdateVisuals();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

} // namespace Engine
