#pragma once

#include <string_view>

namespace Dunmarrow::Corvex
{

/// Ordinal comparison that ignores the letter case of ASCII letters, as names and keys of the
/// framework are compared.
inline bool EqualsOrdinalIgnoreCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
    {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < left.size(); ++i)
    {
        if (lower(left[i]) != lower(right[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Dunmarrow::Corvex
