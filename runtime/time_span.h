#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Runtime
{

/// A signed length of time counted in ticks of 100 nanoseconds.
class TimeSpan
{
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromMilliseconds(double value)
    {
        return FromUnits(value, TICKS_PER_MILLISECOND);
    }
    static constexpr TimeSpan FromSeconds(double value) { return FromUnits(value, TICKS_PER_SECOND); }
    static constexpr TimeSpan FromMinutes(double value) { return FromUnits(value, TICKS_PER_MINUTE); }
    static constexpr TimeSpan FromHours(double value) { return FromUnits(value, TICKS_PER_HOUR); }
    static constexpr TimeSpan FromDays(double value) { return FromUnits(value, TICKS_PER_DAY); }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TICKS_PER_MILLISECOND; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other)
    {
        _ticks += other._ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other)
    {
        _ticks -= other._ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss[.fffffff]", the constant format.
    std::string ToString() const;

private:
    static constexpr TimeSpan FromUnits(double value, int64_t ticksPerUnit)
    {
        const double ticks = value * static_cast<double>(ticksPerUnit);
        return TimeSpan(static_cast<int64_t>(ticks < 0 ? ticks - 0.5 : ticks + 0.5));
    }

    int64_t _ticks = 0;
};

} // namespace Runtime
