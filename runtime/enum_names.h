#pragma once

#include "runtime/errors.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Runtime
{

/// The names an enumeration is written by in text: each value beside its name.
template <typename E, size_t N>
requires std::is_enum_v<E>
using EnumNameTable = std::array<std::pair<E, std::string_view>, N>;

/// The table of an enumeration whose value i is written as `names[i]`.
template <typename E, size_t N>
requires std::is_enum_v<E>
constexpr EnumNameTable<E, N> IndexedEnumNames(const std::array<std::string_view, N>& names)
{
    EnumNameTable<E, N> table{};
    for (size_t index = 0; index < N; ++index)
    {
        table[index] = {static_cast<E>(index), names[index]};
    }
    return table;
}

/// The value written as `name`, or none.
template <typename E, size_t N>
constexpr std::optional<E> EnumFromName(const EnumNameTable<E, N>& names, std::string_view name)
{
    for (const auto& [value, text] : names)
    {
        if (text == name)
        {
            return value;
        }
    }
    return std::nullopt;
}

/// The name `value` is written as, or none for a value the table does not name.
template <typename E, size_t N>
constexpr std::optional<std::string_view> NameOfEnum(const EnumNameTable<E, N>& names, E value)
{
    for (const auto& [candidate, text] : names)
    {
        if (candidate == value)
        {
            return text;
        }
    }
    return std::nullopt;
}

/// The value named by the JSON string `json` (any nlohmann JSON type), or none when `json` is not a
/// string or names no value of the table.
template <typename Json, typename E, size_t N>
std::optional<E> EnumFromJson(const Json& json, const EnumNameTable<E, N>& names)
{
    if (!json.is_string())
    {
        return std::nullopt;
    }
    return EnumFromName(names, json.template get_ref<const typename Json::string_t&>());
}

/// Why `json` names no value, as one sentence about the field at `field`: "The field 'side' holds
/// number where a name is expected." or "The field 'side' holds the unknown name 'Foe'.".
template <typename Json> std::string EnumNameProblem(const Json& json, std::string_view field)
{
    if (!json.is_string())
    {
        return "The field '" + std::string(field) + "' holds " + std::string(json.type_name()) +
               " where a name is expected.";
    }
    return "The field '" + std::string(field) + "' holds the unknown name '" +
           json.template get_ref<const typename Json::string_t&>() + "'.";
}

/// Reads the enumeration value named by the JSON string `json`. Anything else throws `TException`
/// (a `FormatException` unless the caller names its own kind) with the `EnumNameProblem` sentence.
template <typename TException = FormatException, typename Json, typename E, size_t N>
E ReadEnumByName(const Json& json, const EnumNameTable<E, N>& names, std::string_view field)
{
    if (const std::optional<E> value = EnumFromJson(json, names))
    {
        return *value;
    }
    throw TException(EnumNameProblem(json, field));
}

} // namespace Runtime
