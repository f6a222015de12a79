#pragma once

#include "runtime/boxed.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Dunmarrow::Corvex::Logging
{

/// Fills a composite format string: "{0}" is replaced by the first argument, "{1,-8}" by the second
/// left-aligned in eight characters (a format part after ':' is accepted and has no effect, since the
/// arguments are texts already), "{{" and "}}" stand for single braces. A malformed format or an index
/// past the arguments throws `FormatException`.
std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments);

/// `CompositeFormat`, or `format` itself when it is malformed: what a log output writes, so that a
/// message with a bad format is shown rather than lost.
std::string CompositeFormatOrRaw(std::string_view format, std::span<const std::string> arguments);

/// The text an argument of a composite format takes: texts unchanged, numbers in the invariant
/// culture, objects by their text form.
template <typename T> std::string FormatArgument(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        return std::string(std::string_view(value));
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        return Runtime::ToInvariantString(value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return Runtime::ToInvariantString(static_cast<std::underlying_type_t<T>>(value));
    }
    else
    {
        return Runtime::ObjectToString(Runtime::Detail::ToObject(value));
    }
}

} // namespace Dunmarrow::Corvex::Logging
