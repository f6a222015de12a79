#include "runtime/invariant_text.h"

#include <cmath>

namespace Runtime
{
namespace
{

template <typename F> std::string FloatingText(F value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const F magnitude = std::fabs(value);
    const bool scientific = magnitude != 0 && (magnitude < F(1e-5) || magnitude >= F(1e15));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed)
                         .ptr;
    std::string text(buffer, end);
    for (char& c : text)
    {
        if (c == 'e')
        {
            c = 'E';
        }
    }
    return text;
}

} // namespace

std::string ToInvariantString(double value)
{
    return FloatingText(value);
}

std::string ToInvariantString(float value)
{
    return FloatingText(value);
}

} // namespace Runtime
