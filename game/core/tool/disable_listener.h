#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "runtime/event.h"

namespace Tool
{

/// Tells its subscribers, with the object's own transform, each time its object is disabled
/// (deactivated or destroyed while active).
class DisableListener : public Engine::ComponentBase<DisableListener>
{
public:
    DisableListener() = default;
    /// A copy starts without subscribers: they belong to the object they subscribed to.
    DisableListener(const DisableListener& other) : Engine::ComponentBase<DisableListener>(other) {}

    Runtime::Event<Engine::Transform&> OnDisableEvent;

    void OnDisable() override;
};

} // namespace Tool
