#pragma once

#include "runtime/cancellation.h"
#include "runtime/date_time_offset.h"
#include "runtime/task.h"

namespace Dunmarrow::Corvex
{

/// The framework's clock: the current time as the device believes it or as a server says it is.
class ICorvexTime
{
public:
    virtual ~ICorvexTime() = default;
    /// The current time in the device's local time zone. With `localPredicted`, a source may answer from
    /// what it already knows instead of asking again.
    virtual Runtime::Task<Runtime::DateTimeOffset>
    GetTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) = 0;
    /// The same in UTC.
    virtual Runtime::Task<Runtime::DateTimeOffset>
    GetUtcTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex
