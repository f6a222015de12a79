#pragma once

#include <charconv>
#include <string>
#include <type_traits>

namespace Runtime
{

/// The text of a number as the invariant culture writes it: a point as decimal separator, no digit
/// grouping, the shortest form that reads back to the same value.
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);
template <typename T>
requires std::is_integral_v<T> std::string ToInvariantString(T value)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return value ? "True" : "False";
    }
    else
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
        return std::string(buffer, end);
    }
}

} // namespace Runtime
