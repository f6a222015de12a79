#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace PlayFabLocal
{

using TimePoint = std::chrono::system_clock::time_point;

/// The backend's clock; tests hand in their own to move time.
using Clock = std::function<TimePoint()>;

/// The service's time text in UTC with milliseconds: "2024-03-01T12:00:00.000Z".
std::string FormatUtc(TimePoint time);

/// Reads "YYYY-MM-DDTHH:MM:SS[.fff][Z]" as UTC; nothing when the text has another shape.
std::optional<TimePoint> ParseUtc(std::string_view text);

/// Milliseconds since the Unix epoch, the form the state file keeps times in.
std::int64_t ToUnixMilliseconds(TimePoint time);
TimePoint FromUnixMilliseconds(std::int64_t milliseconds);

} // namespace PlayFabLocal
