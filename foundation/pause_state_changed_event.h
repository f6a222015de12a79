#pragma once

#include "runtime/atomic_event.h"
#include "runtime/object.h"

#include <memory>

namespace Dunmarrow
{

class PauseManager;

/// A multicast list of pause notification handlers, each given the manager and the context object of
/// the change (may be null). Safe to change from any thread; raising calls the handlers of one snapshot
/// in the order they were added, and the first failure propagates.
using PauseStateChangedEvent = Runtime::AtomicEvent<PauseManager&, const std::shared_ptr<Runtime::Object>&>;

/// A handler of the pause notifications.
using PauseStateChangedEventHandler = PauseStateChangedEvent::Handler;

} // namespace Dunmarrow
