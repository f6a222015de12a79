#pragma once

#include "runtime/enum_names.h"
#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Dunmarrow::Settings
{

/// Reads `asset[key]` into `field` when present; a value of the wrong kind throws `FormatException`.
template <typename T> void ReadField(const nlohmann::json& asset, std::string_view key, T& field)
{
    const auto found = asset.find(key);
    if (found == asset.end())
    {
        return;
    }
    try
    {
        field = found->template get<T>();
    }
    catch (const nlohmann::json::exception&)
    {
        throw Runtime::FormatException("The field '" + std::string(key) + "' has a value of the wrong kind.");
    }
}

/// Reads an enumeration field written as one of `names` or as its number (any number is kept, so
/// values outside the named ones survive); anything else throws `FormatException` naming the field.
template <typename E, size_t N>
requires std::is_enum_v<E>
void ReadEnumField(const nlohmann::json& asset, std::string_view key, E& field,
                   const Runtime::EnumNameTable<E, N>& names)
{
    const auto found = asset.find(key);
    if (found == asset.end())
    {
        return;
    }
    if (found->is_number_integer())
    {
        field = static_cast<E>(found->template get<std::underlying_type_t<E>>());
        return;
    }
    field = Runtime::ReadEnumByName(*found, names, key);
}

} // namespace Dunmarrow::Settings
