#include "runtime/time_span.h"

#include <cstdio>
#include <cstdlib>

namespace Runtime
{

std::string TimeSpan::ToString() const
{
    const uint64_t magnitude =
        _ticks < 0 ? static_cast<uint64_t>(-(_ticks + 1)) + 1 : static_cast<uint64_t>(_ticks);
    const uint64_t days = magnitude / TICKS_PER_DAY;
    const uint64_t hours = magnitude / TICKS_PER_HOUR % 24;
    const uint64_t minutes = magnitude / TICKS_PER_MINUTE % 60;
    const uint64_t seconds = magnitude / TICKS_PER_SECOND % 60;
    const uint64_t fraction = magnitude % TICKS_PER_SECOND;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%s", _ticks < 0 ? "-" : "");
    if (days > 0)
    {
        length += std::snprintf(text + length, sizeof text - length, "%llu.",
                                static_cast<unsigned long long>(days));
    }
    length += std::snprintf(text + length, sizeof text - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    if (fraction > 0)
    {
        std::snprintf(text + length, sizeof text - length, ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

} // namespace Runtime
