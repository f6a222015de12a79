#pragma once

#include "runtime/time_span.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime
{

/// A point in time with the offset from UTC it was observed in. Comparisons use the instant only.
/// Ticks count 100 ns from 0001-01-01T00:00:00 UTC in the proleptic Gregorian calendar.
class DateTimeOffset
{
public:
    constexpr DateTimeOffset() = default;
    constexpr DateTimeOffset(int64_t utcTicks, TimeSpan offset) : _utcTicks(utcTicks), _offset(offset) {}

    /// The instant of the given calendar fields, read in the given offset.
    static DateTimeOffset FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0, int millisecond = 0, TimeSpan offset = TimeSpan::Zero());
    static DateTimeOffset FromUnixTimeMilliseconds(int64_t milliseconds);
    static DateTimeOffset FromUnixTimeSeconds(int64_t seconds);

    /// Now, from the process clock (which tests may replace with `SetClock`).
    static DateTimeOffset UtcNow();
    /// Now in the machine's local offset.
    static DateTimeOffset Now();
    /// Replaces the process clock; an empty function restores the system clock.
    static void SetClock(std::function<DateTimeOffset()> clock);

    /// ISO-8601 with a date, a time, optional fraction and a "Z" or "+hh:mm" offset (no offset reads as UTC).
    static std::optional<DateTimeOffset> ParseIso8601(std::string_view text);
    /// An HTTP date (RFC 1123 "Sun, 06 Nov 1994 08:49:37 GMT", RFC 850 or asctime form).
    static std::optional<DateTimeOffset> ParseHttpDate(std::string_view text);

    constexpr int64_t UtcTicks() const { return _utcTicks; }
    constexpr TimeSpan Offset() const { return _offset; }
    int64_t ToUnixTimeMilliseconds() const;
    int64_t ToUnixTimeSeconds() const;

    DateTimeOffset ToUniversalTime() const { return {_utcTicks, TimeSpan::Zero()}; }
    DateTimeOffset ToOffset(TimeSpan offset) const { return {_utcTicks, offset}; }
    DateTimeOffset ToLocalTime() const;

    /// Calendar fields as seen in this value's offset.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 1 for January 1st.
    int DayOfYear() const;
    /// 0 for Sunday.
    int DayOfWeek() const;

    DateTimeOffset operator+(TimeSpan span) const { return {_utcTicks + span.Ticks(), _offset}; }
    DateTimeOffset operator-(TimeSpan span) const { return {_utcTicks - span.Ticks(), _offset}; }
    TimeSpan operator-(const DateTimeOffset& other) const { return TimeSpan(_utcTicks - other._utcTicks); }
    bool operator==(const DateTimeOffset& other) const { return _utcTicks == other._utcTicks; }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const
    {
        return _utcTicks <=> other._utcTicks;
    }

    /// "2026-12-23T18:37:03.1234567Z" in UTC, or with "+hh:mm" for another offset; fraction digits only
    /// when there is a fraction.
    std::string ToIso8601() const;
    /// "Wed, 23 Dec 2026 18:37:03 GMT".
    std::string ToHttpDate() const;

private:
    int64_t LocalTicks() const { return _utcTicks + _offset.Ticks(); }

    int64_t _utcTicks = 0;
    TimeSpan _offset;
};

} // namespace Runtime
