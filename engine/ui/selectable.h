#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace Engine
{

/// Tints a selectable's graphic takes in each state.
struct SelectableTints
{
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.6f, 0.6f, 0.6f, 0.85f};
};

/// Base of the widgets the player works (buttons, toggles, sliders): an interactable flag and a
/// target graphic tinted by the widget's state. A widget is interactable when its own flag is set,
/// no canvas group above forbids it, and it is active and enabled.
class Selectable : public Component
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    /// The graphic that shows the state; the first graphic of the widget's object unless set.
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const SelectableTints& Tints() const { return _tints; }
    void SetTints(const SelectableTints& tints);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void UpdateTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
    SelectableTints _tints;
};

} // namespace Engine
