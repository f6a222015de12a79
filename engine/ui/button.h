#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine
{

/// A pressable widget: a click (press and release over it) while it is interactable calls the
/// `onClick` listeners. Presses and releases reach other handlers on its object even when it is not
/// interactable.
class Button final : public ComponentBase<Button, Selectable>
{
public:
    UiEvent<> onClick;

    /// Clicks the button as the player would: nothing happens unless it is interactable.
    void Click();

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace Engine
