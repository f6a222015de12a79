#include "engine/ui/toggle.h"

namespace Engine
{

void Toggle::SetIsOn(bool on)
{
    if (on == _isOn)
    {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    _graphic = graphic;
    ShowCheck();
}

void Toggle::ShowCheck()
{
    if (Graphic* graphic = _graphic.Get())
    {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/)
{
    if (IsInteractable())
    {
        SetIsOn(!_isOn);
    }
}

} // namespace Engine
