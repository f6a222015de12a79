#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace Engine
{

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    UpdateTint();
}

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = _targetGraphic.Get())
    {
        old->SetStateTint(Color::White());
    }
    _targetGraphic = graphic;
    UpdateTint();
}

void Selectable::SetTints(const SelectableTints& tints)
{
    _tints = tints;
    UpdateTint();
}

void Selectable::Awake()
{
    if (!_targetGraphic)
    {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable()
{
    _pressed = false;
    UpdateTint();
}

void Selectable::OnDisable()
{
    _pressed = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/)
{
    if (!IsInteractable())
    {
        return;
    }
    _pressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/)
{
    _pressed = false;
    UpdateTint();
}

void Selectable::UpdateTint()
{
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr)
    {
        return;
    }
    if (!_interactable)
    {
        graphic->SetStateTint(_tints.disabled);
    }
    else
    {
        graphic->SetStateTint(_pressed ? _tints.pressed : _tints.normal);
    }
}

} // namespace Engine
