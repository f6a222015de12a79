#include "engine/core/detail/frame_lists.h"

#include "engine/core/component.h"
#include "engine/core/detail/hook_calls.h"

namespace Engine::Detail
{

ComponentLife& FrameLists::LifeOf(Component& component)
{
    return component.Life({});
}

void FrameLists::Enlist(Component& component)
{
    const uint32_t hooks = component.OverriddenHooks();
    if ((hooks & HOOK_UPDATE) != 0)
    {
        Add(_updates, component, &ComponentLife::updateSlot);
    }
    if ((hooks & HOOK_LATE_UPDATE) != 0)
    {
        Add(_lateUpdates, component, &ComponentLife::lateUpdateSlot);
    }
    if ((hooks & HOOK_FIXED_UPDATE) != 0)
    {
        Add(_fixedUpdates, component, &ComponentLife::fixedUpdateSlot);
    }
    ComponentLife& life = LifeOf(component);
    if (!life.started && life.startSlot < 0)
    {
        life.startSlot = static_cast<int32_t>(_pendingStarts.size());
        _pendingStarts.push_back(&component);
    }
}

void FrameLists::Delist(Component& component)
{
    Remove(_updates, component, &ComponentLife::updateSlot);
    Remove(_lateUpdates, component, &ComponentLife::lateUpdateSlot);
    Remove(_fixedUpdates, component, &ComponentLife::fixedUpdateSlot);
}

void FrameLists::Unschedule(Component& component)
{
    ComponentLife& life = LifeOf(component);
    if (life.startSlot >= 0)
    {
        _pendingStarts[static_cast<size_t>(life.startSlot)] = nullptr;
        life.startSlot = -1;
        // Objects made and destroyed between two frames (pools warming up) leave no trail behind.
        while (!_pendingStarts.empty() && _pendingStarts.back() == nullptr)
        {
            _pendingStarts.pop_back();
        }
    }
}

void FrameLists::Add(List& list, Component& component, Slot slot)
{
    ComponentLife& life = LifeOf(component);
    if (life.*slot >= 0)
    {
        return;
    }
    life.*slot = static_cast<int32_t>(list.items.size());
    list.items.push_back(&component);
}

void FrameLists::Remove(List& list, Component& component, Slot slot)
{
    ComponentLife& life = LifeOf(component);
    if (life.*slot < 0)
    {
        return;
    }
    list.items[static_cast<size_t>(life.*slot)] = nullptr;
    life.*slot = -1;
    list.dirty = true;
}

void FrameLists::CompactList(List& list, Slot slot)
{
    size_t kept = 0;
    for (Component* item : list.items)
    {
        if (item != nullptr)
        {
            LifeOf(*item).*slot = static_cast<int32_t>(kept);
            list.items[kept++] = item;
        }
    }
    list.items.resize(kept);
    list.dirty = false;
}

void FrameLists::Compact()
{
    if (_updates.dirty)
    {
        CompactList(_updates, &ComponentLife::updateSlot);
    }
    if (_lateUpdates.dirty)
    {
        CompactList(_lateUpdates, &ComponentLife::lateUpdateSlot);
    }
    if (_fixedUpdates.dirty)
    {
        CompactList(_fixedUpdates, &ComponentLife::fixedUpdateSlot);
    }
}

void FrameLists::RunStarts()
{
    while (!_pendingStarts.empty())
    {
        std::vector<Component*> batch;
        batch.swap(_pendingStarts);
        // Slots index the queue; the batch is out of it, so a component disabled and enabled again by
        // a Start below queues itself anew.
        for (Component* component : batch)
        {
            if (component != nullptr)
            {
                LifeOf(*component).startSlot = -1;
            }
        }
        for (Component* component : batch)
        {
            if (component == nullptr)
            {
                continue;
            }
            ComponentLife& life = LifeOf(*component);
            if (!component->IsAlive() || life.started || !component->IsActiveAndEnabled())
            {
                continue;
            }
            life.started = true;
            HookCalls::Call(*component, "Start", [](Component& c) { c.Start(); });
        }
    }
}

template <class Hook> void FrameLists::Run(const List& list, const char* hookName, Hook hook)
{
    // Components enabled during this pass join from the next frame.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list.items[i];
        if (component != nullptr && LifeOf(*component).started)
        {
            HookCalls::Call(*component, hookName, hook);
        }
    }
}

void FrameLists::RunFixedUpdates()
{
    Run(_fixedUpdates, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void FrameLists::RunUpdates()
{
    Run(_updates, "Update", [](Component& c) { c.Update(); });
}

void FrameLists::RunLateUpdates()
{
    Run(_lateUpdates, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

} // namespace Engine::Detail
