#include "runtime/date_time_offset.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace Runtime
{
namespace
{

constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr std::array<const char*, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 0001-01-01 of a proleptic Gregorian date, by the era arithmetic of civil calendars.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr int64_t DAYS_TO_UNIX_EPOCH = 719'162;
    return era * 146'097 + static_cast<int64_t>(dayOfEra) - 719'468 + DAYS_TO_UNIX_EPOCH;
}

struct Civil
{
    int year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t days)
{
    days -= 719'162;
    days += 719'468;
    const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146'097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return {static_cast<int>(year + (month <= 2)), static_cast<int>(month), static_cast<int>(day)};
}

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

std::mutex s_clockMutex;
std::function<DateTimeOffset()> s_clock;

// A small cursor over the text being parsed.
struct Scanner
{
    std::string_view text;
    size_t position = 0;

    bool AtEnd() const { return position >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[position]; }
    bool Accept(char c)
    {
        if (Peek() != c)
        {
            return false;
        }
        ++position;
        return true;
    }
    void SkipSpaces()
    {
        while (Peek() == ' ')
        {
            ++position;
        }
    }
    /// Skips spaces and returns the scanner, so that a field read can follow in one expression.
    Scanner& Spaced()
    {
        SkipSpaces();
        return *this;
    }
    bool Number(int digits, int& value)
    {
        value = 0;
        for (int i = 0; i < digits; ++i)
        {
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
            {
                return false;
            }
            value = value * 10 + (text[position++] - '0');
        }
        return true;
    }
    bool NumberUpTo(int maxDigits, int& value)
    {
        const size_t start = position;
        value = 0;
        while (position - start < static_cast<size_t>(maxDigits) &&
               std::isdigit(static_cast<unsigned char>(Peek())))
        {
            value = value * 10 + (text[position++] - '0');
        }
        return position > start;
    }
    bool Word(std::string_view& word)
    {
        const size_t start = position;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
        {
            ++position;
        }
        word = text.substr(start, position - start);
        return !word.empty();
    }
};

bool ValidFields(int month, int day, int hour, int minute, int second)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 60;
}

int MonthFromName(std::string_view name)
{
    for (size_t i = 0; i < MONTH_NAMES.size(); ++i)
    {
        if (name == MONTH_NAMES[i])
        {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool ParseClock(Scanner& scanner, int& hour, int& minute, int& second)
{
    return scanner.Number(2, hour) && scanner.Accept(':') && scanner.Number(2, minute) &&
           scanner.Accept(':') && scanner.Number(2, second);
}

} // namespace

DateTimeOffset DateTimeOffset::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, TimeSpan offset)
{
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t localTicks = days * TimeSpan::TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
                               minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND +
                               millisecond * TimeSpan::TICKS_PER_MILLISECOND;
    return {localTicks - offset.Ticks(), offset};
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(int64_t milliseconds)
{
    return {UNIX_EPOCH_TICKS + milliseconds * TimeSpan::TICKS_PER_MILLISECOND, TimeSpan::Zero()};
}

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(int64_t seconds)
{
    return {UNIX_EPOCH_TICKS + seconds * TimeSpan::TICKS_PER_SECOND, TimeSpan::Zero()};
}

DateTimeOffset DateTimeOffset::UtcNow()
{
    {
        std::lock_guard lock(s_clockMutex);
        if (s_clock)
        {
            return s_clock().ToUniversalTime();
        }
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return {UNIX_EPOCH_TICKS + ticks, TimeSpan::Zero()};
}

DateTimeOffset DateTimeOffset::Now()
{
    return UtcNow().ToLocalTime();
}

void DateTimeOffset::SetClock(std::function<DateTimeOffset()> clock)
{
    std::lock_guard lock(s_clockMutex);
    s_clock = std::move(clock);
}

DateTimeOffset DateTimeOffset::ToLocalTime() const
{
    const std::time_t seconds = static_cast<std::time_t>(ToUnixTimeSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    return {_utcTicks, TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff))};
}

int64_t DateTimeOffset::ToUnixTimeMilliseconds() const
{
    return FloorDiv(_utcTicks - UNIX_EPOCH_TICKS, TimeSpan::TICKS_PER_MILLISECOND);
}

int64_t DateTimeOffset::ToUnixTimeSeconds() const
{
    return FloorDiv(_utcTicks - UNIX_EPOCH_TICKS, TimeSpan::TICKS_PER_SECOND);
}

int DateTimeOffset::Year() const
{
    return CivilFromDays(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_DAY)).year;
}

int DateTimeOffset::Month() const
{
    return CivilFromDays(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_DAY)).month;
}

int DateTimeOffset::Day() const
{
    return CivilFromDays(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_DAY)).day;
}

int DateTimeOffset::Hour() const
{
    return static_cast<int>(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_HOUR) % 24 + 24) % 24;
}

int DateTimeOffset::Minute() const
{
    return static_cast<int>(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_MINUTE) % 60 + 60) % 60;
}

int DateTimeOffset::Second() const
{
    return static_cast<int>(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_SECOND) % 60 + 60) % 60;
}

int DateTimeOffset::Millisecond() const
{
    return static_cast<int>(FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_MILLISECOND) % 1000 + 1000) % 1000;
}

int DateTimeOffset::DayOfYear() const
{
    const int64_t days = FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_DAY);
    const Civil civil = CivilFromDays(days);
    return static_cast<int>(days - DaysFromCivil(civil.year, 1, 1)) + 1;
}

int DateTimeOffset::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<int>((FloorDiv(LocalTicks(), TimeSpan::TICKS_PER_DAY) % 7 + 8) % 7);
}

std::string DateTimeOffset::ToIso8601() const
{
    const int64_t local = LocalTicks();
    const Civil civil = CivilFromDays(FloorDiv(local, TimeSpan::TICKS_PER_DAY));
    const int64_t fraction =
        (local % TimeSpan::TICKS_PER_SECOND + TimeSpan::TICKS_PER_SECOND) % TimeSpan::TICKS_PER_SECOND;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month,
                               civil.day, Hour(), Minute(), Second());
    if (fraction != 0)
    {
        length +=
            std::snprintf(text + length, sizeof text - length, ".%07lld", static_cast<long long>(fraction));
    }
    const int64_t offsetMinutes = _offset.Ticks() / TimeSpan::TICKS_PER_MINUTE;
    if (offsetMinutes == 0)
    {
        std::snprintf(text + length, sizeof text - length, "Z");
    }
    else
    {
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(text + length, sizeof text - length, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                      static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    }
    return text;
}

std::string DateTimeOffset::ToHttpDate() const
{
    const DateTimeOffset utc = ToUniversalTime();
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DAY_NAMES[utc.DayOfWeek()],
                  utc.Day(), MONTH_NAMES[utc.Month() - 1], utc.Year(), utc.Hour(), utc.Minute(),
                  utc.Second());
    return text;
}

std::optional<DateTimeOffset> DateTimeOffset::ParseIso8601(std::string_view text)
{
    Scanner scanner{text};
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!scanner.Number(4, year) || !scanner.Accept('-') || !scanner.Number(2, month) ||
        !scanner.Accept('-') || !scanner.Number(2, day))
    {
        return std::nullopt;
    }
    if (!scanner.Accept('T') && !scanner.Accept('t') && !scanner.Accept(' '))
    {
        return std::nullopt;
    }
    if (!ParseClock(scanner, hour, minute, second))
    {
        return std::nullopt;
    }
    int64_t fractionTicks = 0;
    if (scanner.Accept('.'))
    {
        int64_t scale = TimeSpan::TICKS_PER_SECOND;
        size_t digits = 0;
        while (std::isdigit(static_cast<unsigned char>(scanner.Peek())))
        {
            scale /= 10;
            fractionTicks += (scanner.text[scanner.position++] - '0') * scale;
            ++digits;
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
    }
    TimeSpan offset;
    if (scanner.Accept('Z') || scanner.Accept('z'))
    {
    }
    else if (scanner.Peek() == '+' || scanner.Peek() == '-')
    {
        const bool negative = scanner.Peek() == '-';
        ++scanner.position;
        int offsetHours = 0;
        int offsetMinutes = 0;
        if (!scanner.Number(2, offsetHours))
        {
            return std::nullopt;
        }
        scanner.Accept(':');
        if (!scanner.Number(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
        {
            return std::nullopt;
        }
        offset = TimeSpan::FromMinutes(negative ? -(offsetHours * 60 + offsetMinutes)
                                                : offsetHours * 60 + offsetMinutes);
    }
    if (!scanner.AtEnd() || !ValidFields(month, day, hour, minute, second))
    {
        return std::nullopt;
    }
    const DateTimeOffset whole = FromCivil(year, month, day, hour, minute, second, 0, offset);
    return DateTimeOffset(whole.UtcTicks() + fractionTicks, offset);
}

std::optional<DateTimeOffset> DateTimeOffset::ParseHttpDate(std::string_view text)
{
    Scanner scanner{text};
    scanner.SkipSpaces();
    std::string_view dayName;
    if (!scanner.Word(dayName))
    {
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::string_view monthName;
    std::string_view zone;
    if (scanner.Accept(','))
    {
        if (!scanner.Spaced().NumberUpTo(2, day))
        {
            return std::nullopt;
        }
        if (scanner.Accept('-'))
        {
            // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"
            if (!scanner.Word(monthName) || !scanner.Accept('-') || !scanner.Number(2, year))
            {
                return std::nullopt;
            }
            year += year < 70 ? 2000 : 1900;
        }
        else if (!scanner.Spaced().Word(monthName) || !scanner.Spaced().Number(4, year))
        {
            return std::nullopt;
        }
        if (!ParseClock(scanner.Spaced(), hour, minute, second) || !scanner.Spaced().Word(zone) ||
            (zone != "GMT" && zone != "UTC"))
        {
            return std::nullopt;
        }
    }
    // asctime: "Sun Nov  6 08:49:37 1994"
    else if (!scanner.Spaced().Word(monthName) || !scanner.Spaced().NumberUpTo(2, day) ||
             !ParseClock(scanner.Spaced(), hour, minute, second) || !scanner.Spaced().Number(4, year))
    {
        return std::nullopt;
    }
    scanner.SkipSpaces();
    month = MonthFromName(monthName);
    if (!scanner.AtEnd() || !ValidFields(month, day, hour, minute, second))
    {
        return std::nullopt;
    }
    return FromCivil(year, month, day, hour, minute, second);
}

} // namespace Runtime
