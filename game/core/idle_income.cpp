#include "game/core/idle_income.h"

#include <algorithm>

namespace Core
{

IdleIncomeDue IdleIncomeAway(Runtime::DateTimeOffset paidUntil, Runtime::DateTimeOffset now,
                             Runtime::TimeSpan interval, Runtime::TimeSpan awayCap)
{
    if (interval <= Runtime::TimeSpan::Zero() || paidUntil > now)
    {
        return {0, now};
    }
    const Runtime::TimeSpan away = now - paidUntil;
    if (away > awayCap)
    {
        return {std::max<int64_t>(0, awayCap.Ticks() / interval.Ticks()), now};
    }
    const int64_t intervals = away.Ticks() / interval.Ticks();
    return {intervals, paidUntil + Runtime::TimeSpan(intervals * interval.Ticks())};
}

Runtime::DateTimeOffset IdleIncomeAfterPayment(Runtime::DateTimeOffset paidUntil, Runtime::DateTimeOffset now,
                                               Runtime::TimeSpan interval)
{
    return std::min(paidUntil + interval, now);
}

} // namespace Core
