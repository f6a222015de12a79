#include "engine/ui/button.h"

namespace Engine
{

void Button::Click()
{
    if (IsInteractable())
    {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    Click();
}

} // namespace Engine
