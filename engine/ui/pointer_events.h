#pragma once

#include "engine/core/component.h"
#include "engine/core/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace Engine
{

/// Hands a UI node's presses, releases and clicks to listeners, whatever other widgets the node
/// carries; a press on a button that is not interactable still arrives here.
class PointerEvents final : public ComponentBase<PointerEvents>
{
public:
    UiEvent<const PointerEvent&> onPointerDown;
    UiEvent<const PointerEvent&> onPointerUp;
    UiEvent<const PointerEvent&> onPointerClick;

    void OnPointerDown(const PointerEvent& event) override { onPointerDown.Invoke(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp.Invoke(event); }
    void OnPointerClick(const PointerEvent& event) override { onPointerClick.Invoke(event); }
};

} // namespace Engine
