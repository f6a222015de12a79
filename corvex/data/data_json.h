#pragma once

#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace Dunmarrow::Corvex::Data
{

/// A parsed JSON value of player data; the members of an object keep the order they came in.
using JsonValue = nlohmann::ordered_json;

/// `text` parsed as one JSON value; throws `Runtime::FormatException` saying what is wrong with it.
JsonValue ParseJson(std::string_view text);

/// `value` as a `T` by the JSON library's conversions; a value of another kind throws
/// `Runtime::InvalidCastException`.
template <typename T> T ConvertJson(const JsonValue& value)
{
    if constexpr (std::is_same_v<T, JsonValue>)
    {
        return value;
    }
    else
    {
        try
        {
            return value.get<T>();
        }
        catch (const JsonValue::exception& error)
        {
            throw Runtime::InvalidCastException(
                std::string("The JSON value cannot be converted to the requested type: ") + error.what());
        }
    }
}

} // namespace Dunmarrow::Corvex::Data
