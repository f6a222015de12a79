#pragma once

#include "engine/core/ref.h"
#include "engine/physics/detail/physics_records.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail
{

class TriggerPairs;
struct TriggerEvent;

/// An exit to report to the collider in slot `receiver` (of generation `generation`) about `other`,
/// which stopped taking part.
struct PendingExit
{
    int receiver;
    uint32_t generation;
    Ref<Collider2D> other;
};

/// Calls `OnTriggerEnter2D`/`OnTriggerExit2D` on the enabled components of the receiving colliders'
/// objects. Before each call it checks that the report still holds, since a handler may end the overlap,
/// disable, re-parent, pool or destroy either party.
class TriggerDelivery
{
public:
    TriggerDelivery(std::vector<ColliderRecord>& colliders, TriggerPairs& pairs);

    /// The reports of a step, in their order; each side is told once.
    void Deliver(const std::vector<TriggerEvent>& events);
    /// Exits for colliders that left the world or stopped taking part.
    void Deliver(const std::vector<PendingExit>& exits);

private:
    /// Calls the hook on every enabled component of the receiver's object while `resolve()` still gives
    /// the receiver and the other collider.
    template <class Resolve> void CallHooks(bool enter, Resolve&& resolve);

    std::vector<ColliderRecord>& _colliders;
    TriggerPairs& _pairs;
};

} // namespace Engine::Detail
