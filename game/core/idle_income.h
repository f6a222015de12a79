#pragma once

#include "runtime/date_time_offset.h"
#include "runtime/time_span.h"

#include <cstdint>

namespace Core
{

/// The prison's idle income is accounted on the wall clock by one instant, the time up to which it has
/// been paid (saved with the game). While the game runs it pays once an interval; the time the game was
/// closed is paid when it starts again, in whole intervals and at most `awayCap`'s worth.
struct IdleIncomeDue
{
    /// Whole intervals to pay now.
    int64_t intervals = 0;
    /// The paid-until instant once they are paid.
    Runtime::DateTimeOffset paidUntil;
};

/// What is owed at `now` for the time since `paidUntil`: the whole intervals in it, and the new
/// paid-until instant, which keeps the unfinished part of an interval owed. Beyond `awayCap` only the
/// cap's intervals are paid and the account restarts at `now`; so does a `paidUntil` after `now` (a clock
/// set back), which owes nothing. A non-positive `interval` owes nothing.
IdleIncomeDue IdleIncomeAway(Runtime::DateTimeOffset paidUntil, Runtime::DateTimeOffset now,
                             Runtime::TimeSpan interval, Runtime::TimeSpan awayCap);

/// The paid-until instant after one payment of the running game: an interval later, never after `now`
/// (a game whose clock runs ahead of the wall, as the headless one can, is never paid in advance).
Runtime::DateTimeOffset IdleIncomeAfterPayment(Runtime::DateTimeOffset paidUntil, Runtime::DateTimeOffset now,
                                               Runtime::TimeSpan interval);

} // namespace Core
