#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine
{

/// An on/off widget: a click while interactable flips it. Its graphic (a check mark) is drawn only
/// while it is on; changes call the `onValueChanged` listeners with the new value.
class Toggle final : public ComponentBase<Toggle, Selectable>
{
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Sets the value; listeners are called when it changes.
    void SetIsOn(bool on);
    /// Sets the value without calling listeners.
    void SetIsOnWithoutNotify(bool on);

    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowCheck();

    bool _isOn = false;
    Ref<Graphic> _graphic;
};

} // namespace Engine
