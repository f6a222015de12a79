#pragma once

#include "runtime/time_span.h"

namespace Dunmarrow
{

/// A poll-based interval timer on the engine's real-time clock or its game clock. `UpdateNext` says
/// whether more than the interval has passed since it last said so (or since the timer started); the next
/// interval is measured from that moment, not from the missed deadline. Keeps no registration.
class UpdateTimer
{
public:
    /// Starts now, with `intervalSeconds` between firings.
    UpdateTimer(double intervalSeconds, bool useRealtime);

    static UpdateTimer StartNew(Runtime::TimeSpan interval, bool useRealtime = false)
    {
        return UpdateTimer(interval.TotalSeconds(), useRealtime);
    }
    static UpdateTimer StartNew(double intervalSeconds, bool useRealtime = false)
    {
        return UpdateTimer(intervalSeconds, useRealtime);
    }

    Runtime::TimeSpan Interval() const { return Runtime::TimeSpan::FromSeconds(_interval); }
    /// Sets the interval; a negative one becomes 0.
    void ChangeInterval(Runtime::TimeSpan interval) { ChangeInterval(interval.TotalSeconds()); }
    void ChangeInterval(double intervalSeconds) { _interval = intervalSeconds < 0 ? 0 : intervalSeconds; }

    /// True, restarting the interval, when the clock has moved on by more than the interval.
    bool UpdateNext();
    /// The chosen clock's current value in seconds.
    double GetTime() const;

private:
    bool _useRealtime;
    double _interval;
    double _lastUpdate;
};

} // namespace Dunmarrow
