#include "engine/ui/event_system.h"

#include "engine/core/pointer_event.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_handler.h"
#include "engine/ui/ui_tree.h"

namespace Engine
{
namespace
{

struct PointerState
{
    bool held = false;
    Ref<SceneObject> press;
    Ref<SceneObject> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool overUi = false;
    float dragThreshold = 10.0f;
};

PointerState& P()
{
    static PointerState state;
    return state;
}

bool Overrides(const Component& component, uint32_t hook)
{
    return (component.OverriddenHooks() & hook) != 0;
}

bool Handles(const SceneObject& object, uint32_t hook)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        Component& component = object.GetComponentAt(i);
        if (Overrides(component, hook) && component.IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

/// The first object from `hit` upwards with a component that overrides `hook` (a `ComponentHookFlags`).
SceneObject* HandlerOf(SceneObject* hit, uint32_t hook)
{
    for (SceneObject* current = hit; current != nullptr; current = current->Parent())
    {
        if (Handles(*current, hook))
        {
            return current;
        }
    }
    return nullptr;
}

/// Calls `call` on every active, enabled component of `object` that overrides `hook`.
void Send(SceneObject* object, uint32_t hook, const char* hookName, const PointerEvent& event,
          void (Component::*call)(const PointerEvent&))
{
    if (object == nullptr || !object->IsAlive())
    {
        return;
    }
    std::vector<Component*> targets;
    for (size_t i = 0; i < object->ComponentCount(); ++i)
    {
        Component& component = object->GetComponentAt(i);
        if (Overrides(component, hook))
        {
            targets.push_back(&component);
        }
    }
    for (Component* component : targets)
    {
        // A handler may disable or destroy the others.
        if (component->IsAlive() && component->IsActiveAndEnabled())
        {
            Scene::Current().CallHook(*component, hookName, [&](Component& c) { (c.*call)(event); });
        }
    }
}

PointerEvent MakeEvent(Vector2 position)
{
    PointerState& p = P();
    PointerEvent event;
    event.position = position;
    event.pressPosition = p.pressPosition;
    event.delta = position - p.lastPosition;
    event.pointerId = 0;
    return event;
}

void PressDown(Vector2 position)
{
    PointerState& p = P();
    SceneObject* hit = EventSystem::Raycast(position);
    p.held = true;
    p.pressPosition = position;
    p.lastPosition = position;
    p.dragging = false;
    p.eligibleForClick = true;
    const PointerEvent event = MakeEvent(position);
    SceneObject* downHandler = HandlerOf(hit, HOOK_POINTER_DOWN);
    Send(downHandler, HOOK_POINTER_DOWN, "OnPointerDown", event, &Component::OnPointerDown);
    p.press = downHandler != nullptr ? downHandler : HandlerOf(hit, HOOK_POINTER_CLICK);
    p.dragTarget = HandlerOf(hit, HOOK_DRAG);
}

void Move(Vector2 position)
{
    PointerState& p = P();
    if (!p.held)
    {
        p.lastPosition = position;
        return;
    }
    const PointerEvent event = MakeEvent(position);
    SceneObject* drag = p.dragTarget.Get();
    if (drag != nullptr && !p.dragging && (position - p.pressPosition).Magnitude() >= p.dragThreshold)
    {
        p.dragging = true;
        Send(drag, HOOK_DRAG, "OnBeginDrag", event, &Component::OnBeginDrag);
        // Dragging something else (a scroll view under a button) takes the press away from it.
        if (p.press.Get() != drag)
        {
            Send(p.press.Get(), HOOK_POINTER_UP, "OnPointerUp", event, &Component::OnPointerUp);
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    if (p.dragging)
    {
        Send(p.dragTarget.Get(), HOOK_DRAG, "OnDrag", event, &Component::OnDrag);
    }
    p.lastPosition = position;
}

void Release(Vector2 position)
{
    PointerState& p = P();
    if (!p.held)
    {
        return;
    }
    const PointerEvent event = MakeEvent(position);
    SceneObject* press = p.press.Get();
    Send(press, HOOK_POINTER_UP, "OnPointerUp", event, &Component::OnPointerUp);
    SceneObject* clickHandler = HandlerOf(EventSystem::Raycast(position), HOOK_POINTER_CLICK);
    if (p.eligibleForClick && press != nullptr && press == clickHandler)
    {
        Send(press, HOOK_POINTER_CLICK, "OnPointerClick", event, &Component::OnPointerClick);
    }
    if (p.dragging)
    {
        Send(p.dragTarget.Get(), HOOK_DRAG, "OnEndDrag", event, &Component::OnEndDrag);
    }
    p.held = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press.Reset();
    p.dragTarget.Reset();
    p.lastPosition = position;
}

} // namespace

SceneObject* EventSystem::Raycast(Vector2 screen)
{
    SceneObject* top = nullptr;
    WalkUi(
        [&](const UiNode& node)
        {
            if (!node.blocksRaycasts || !node.InsideMasks(screen))
            {
                return;
            }
            for (const Graphic* graphic : node.object->GetComponents<Graphic>())
            {
                if (graphic->Enabled() && graphic->RaycastTarget() && node.rect->ContainsScreenPoint(screen))
                {
                    top = node.object;
                    return;
                }
            }
        });
    return top;
}

void EventSystem::Process()
{
    for (const PointerChange& change : Input::PointerChanges())
    {
        switch (change.kind)
        {
        case PointerChange::Kind::Down:
            PressDown(change.position);
            break;
        case PointerChange::Kind::Move:
            Move(change.position);
            break;
        case PointerChange::Kind::Up:
            Release(change.position);
            break;
        }
    }
    SceneObject* hover = Raycast(Input::MousePosition());
    P().overUi = hover != nullptr;
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel != Vector2{})
    {
        for (SceneObject* current = hover; current != nullptr; current = current->Parent())
        {
            if (auto* handler = current->GetComponent<IScrollHandler>())
            {
                handler->OnScroll(wheel.x, wheel.y);
                break;
            }
        }
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId)
{
    if (pointerId <= 0)
    {
        return P().overUi;
    }
    for (int i = 0; i < Input::TouchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == pointerId)
        {
            return Raycast(touch.position) != nullptr;
        }
    }
    return false;
}

float EventSystem::DragThreshold()
{
    return P().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels)
{
    P().dragThreshold = pixels;
}

void EventSystem::Reset()
{
    const float threshold = P().dragThreshold;
    P() = PointerState{};
    P().dragThreshold = threshold;
}

} // namespace Engine
