#pragma once

#include <cstdint>

namespace Engine::Detail
{

/// What the scene keeps on each component: how far its hooks have run and where its lists hold it.
/// It lives on the component so that enabling, listing and destroying need no lookup.
struct ComponentLife
{
    /// `Awake` has run (and `OnDestroy` has not).
    bool awoken = false;
    /// `OnEnable` has run more recently than `OnDisable`.
    bool enableCalled = false;
    /// `Start` has run.
    bool started = false;
    /// A deferred destroy is queued.
    bool destroyQueued = false;
    // Slots in the scene's per-frame lists and start queue (-1: not listed).
    int32_t updateSlot = -1;
    int32_t lateUpdateSlot = -1;
    int32_t fixedUpdateSlot = -1;
    int32_t startSlot = -1;
};

} // namespace Engine::Detail
