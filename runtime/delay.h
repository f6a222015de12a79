#pragma once

#include "runtime/cancellation.h"
#include "runtime/task.h"
#include "runtime/time_span.h"

namespace Runtime
{

/// A task that succeeds once `delay` has passed by the main-thread dispatcher's clock, or is cancelled
/// when `token` is. A zero delay succeeds at once. `TimeSpan::FromMilliseconds(-1)` waits forever (until
/// cancelled); any other negative delay throws `ArgumentOutOfRangeException` ("delay").
Task<void> Delay(TimeSpan delay, CancellationToken token = {});

/// A task that succeeds at the next pump of the main-thread dispatcher, that is, the next frame.
Task<void> NextFrame(CancellationToken token = {});

} // namespace Runtime
