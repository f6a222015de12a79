#pragma once

#include "engine/core/detail/component_life.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Component;
} // namespace Engine

namespace Engine::Detail
{

/// The scene's per-frame lists: the components whose `FixedUpdate`, `Update` or `LateUpdate` run each
/// frame, in the order they were enabled, and those whose `Start` is due. A component leaves a list by
/// emptying its slot, so that hooks may enable, disable and destroy components while a list is walked;
/// the slots are closed up when the scene is between hooks.
class FrameLists
{
public:
    /// Lists `component`, just enabled, for the per-frame hooks its type overrides, and queues its
    /// `Start` unless that has run.
    void Enlist(Component& component);
    /// Takes `component` off the per-frame lists (its queued `Start` stays).
    void Delist(Component& component);
    /// Takes `component` out of the start queue.
    void Unschedule(Component& component);
    /// Forgets every queued `Start`.
    void ClearStarts() { _pendingStarts.clear(); }

    /// Runs the queued `Start` hooks of components still active and enabled, then those the hooks
    /// queued, until none is left.
    void RunStarts();
    /// Each runs its hook on the components listed when it began that have started.
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();

    /// Closes up the slots emptied since the last call; only while no list is being walked.
    void Compact();

private:
    struct List
    {
        std::vector<Component*> items;
        bool dirty = false;
    };
    using Slot = int32_t ComponentLife::*;

    static ComponentLife& LifeOf(Component& component);
    static void Add(List& list, Component& component, Slot slot);
    static void Remove(List& list, Component& component, Slot slot);
    static void CompactList(List& list, Slot slot);
    template <class Hook> static void Run(const List& list, const char* hookName, Hook hook);

    List _fixedUpdates;
    List _updates;
    List _lateUpdates;
    std::vector<Component*> _pendingStarts;
};

} // namespace Engine::Detail
