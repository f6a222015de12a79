#include "tools/playfab-local/time_format.h"

#include <cstdio>

namespace PlayFabLocal
{

std::string FormatUtc(TimePoint time)
{
    using namespace std::chrono;
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date{day};
    const hh_mm_ss clock{milliseconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::optional<TimePoint> ParseUtc(std::string_view text)
{
    using namespace std::chrono;
    const std::string copy{text};
    int yearValue = 0;
    unsigned monthValue = 0;
    unsigned dayValue = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int consumed = 0;
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%n", &yearValue, &monthValue, &dayValue, &hour,
                    &minute, &second, &consumed) != 6)
    {
        return std::nullopt;
    }
    const year_month_day date{year{yearValue}, month{monthValue}, day{dayValue}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
    {
        return std::nullopt;
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    int fractionMilliseconds = 0;
    if (!rest.empty() && rest.front() == '.')
    {
        rest.remove_prefix(1);
        int scale = 100;
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        {
            fractionMilliseconds += (rest[digits] - '0') * scale;
            scale /= 10;
            ++digits;
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
        rest.remove_prefix(digits);
    }
    if (rest == "Z")
    {
        rest.remove_prefix(1);
    }
    if (!rest.empty())
    {
        return std::nullopt;
    }
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{fractionMilliseconds};
}

std::int64_t ToUnixMilliseconds(TimePoint time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

TimePoint FromUnixMilliseconds(std::int64_t milliseconds)
{
    return TimePoint{
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds{milliseconds})};
}

} // namespace PlayFabLocal
