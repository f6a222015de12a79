#pragma once

#include "corvex-playfab/client/json_map.h"
#include "runtime/date_time_offset.h"
#include "runtime/enum_names.h"
#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// JSON as the backend sends it: object members keep the order in which they came.
using Json = nlohmann::ordered_json;

/// One member of a wire model: its published field name and the model member that holds it. A member of
/// type `std::optional` is an optional field (left out of a request when absent); any other is required.
template <typename TModel, typename TValue> struct JsonField
{
    std::string_view Name;
    TValue TModel::*Member;
};

template <typename TModel, typename TValue>
constexpr JsonField<TModel, TValue> Field(std::string_view name, TValue TModel::*member)
{
    return {name, member};
}

/// The published names of an enumeration, in the order of its values: value i travels as `NAMES[i]`.
template <typename TEnum> struct EnumNames;

/// A wire model: a struct whose static `Fields()` returns a tuple of its `JsonField`s.
template <typename T>
concept WireModel = requires
{
    T::Fields();
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires
{
    EnumNames<T>::NAMES;
};

/// A wire model without fields (the answer of an operation that returns nothing).
struct EmptyModel
{
    static constexpr auto Fields() { return std::tuple<>{}; }
};

/// Raised when a value does not fit the wire form: an answer that breaks the published description, or a
/// request holding an enumeration value that has no published name. The message names the field's path.
class WireFormatException : public Runtime::FormatException
{
public:
    using Runtime::FormatException::FormatException;
    std::string_view TypeName() const noexcept override { return "WireFormatException"; }
};

namespace Detail
{

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
};
template <typename T> struct IsJsonMap : std::false_type
{
};
template <typename T> struct IsJsonMap<JsonMap<T>> : std::true_type
{
};

/// Where a value sits in a document, kept on the stack while reading and spelled out only for an error.
struct JsonPath
{
    const JsonPath* Parent = nullptr;
    std::string_view Name;
    size_t Index = 0;
    bool IsIndex = false;

    std::string ToString() const;
};

[[noreturn]] void ThrowWrongType(const JsonPath& path, const Json& json, std::string_view expected);
[[noreturn]] void ThrowMissing(const JsonPath& path);
[[noreturn]] void ThrowOutOfRange(const JsonPath& path, const Json& json);
/// A value that names no value of an enumeration: not a string, or an unknown name.
[[noreturn]] void ThrowUnknownName(const JsonPath& path, const Json& json);
[[noreturn]] void ThrowUnnamedValue(std::string_view enumeration, long long value);

template <typename TInteger> TInteger ReadInteger(const Json& json, const JsonPath& path)
{
    if (!json.is_number_integer())
    {
        ThrowWrongType(path, json, "an integer");
    }
    if (json.is_number_unsigned())
    {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<TInteger>::max()))
        {
            ThrowOutOfRange(path, json);
        }
        return static_cast<TInteger>(value);
    }
    const auto value = json.get<int64_t>();
    if (value < static_cast<int64_t>(std::numeric_limits<TInteger>::min()) ||
        (value > 0 &&
         static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<TInteger>::max())))
    {
        ThrowOutOfRange(path, json);
    }
    return static_cast<TInteger>(value);
}

} // namespace Detail

/// The names of a `NamedEnum` as a table for the shared enumeration helpers.
template <NamedEnum TEnum>
inline constexpr auto ENUM_NAME_TABLE = Runtime::IndexedEnumNames<TEnum>(EnumNames<TEnum>::NAMES);

template <NamedEnum TEnum> std::string_view EnumName(TEnum value)
{
    const std::optional<std::string_view> name = Runtime::NameOfEnum(ENUM_NAME_TABLE<TEnum>, value);
    if (!name)
    {
        Detail::ThrowUnnamedValue(EnumNames<TEnum>::TYPE_NAME, static_cast<long long>(value));
    }
    return *name;
}

/// The value whose published name is `name`, or none.
template <NamedEnum TEnum> std::optional<TEnum> EnumFromName(std::string_view name)
{
    return Runtime::EnumFromName(ENUM_NAME_TABLE<TEnum>, name);
}

/// The wire form of a value: models as objects with their present fields, enumerations by name, dates as
/// ISO-8601 in UTC. Throws `WireFormatException` for an enumeration value without a name.
template <typename T> Json ToJson(const T& value)
{
    if constexpr (WireModel<T>)
    {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field)
            {
                (
                    [&]
                    {
                        const auto& member = value.*(field.Member);
                        if constexpr (Detail::IsOptional<std::decay_t<decltype(member)>>::value)
                        {
                            if (member)
                            {
                                object[std::string(field.Name)] = ToJson(*member);
                            }
                        }
                        else
                        {
                            object[std::string(field.Name)] = ToJson(member);
                        }
                    }(),
                    ...);
            },
            T::Fields());
        return object;
    }
    else if constexpr (NamedEnum<T>)
    {
        return std::string(EnumName(value));
    }
    else if constexpr (std::is_same_v<T, Runtime::DateTimeOffset>)
    {
        return value.ToUniversalTime().ToIso8601();
    }
    else if constexpr (Detail::IsVector<T>::value)
    {
        Json array = Json::array();
        for (const auto& item : value)
        {
            array.push_back(ToJson(item));
        }
        return array;
    }
    else if constexpr (Detail::IsJsonMap<T>::value)
    {
        Json object = Json::object();
        for (const auto& [key, item] : value)
        {
            object[key] = ToJson(item);
        }
        return object;
    }
    else
    {
        return Json(value);
    }
}

/// Reads `json` into `value`, checking it against the model: a required field that is missing or null, a
/// value of another JSON type, a number out of range, a malformed date or an unknown name in a required
/// enumeration throws `WireFormatException` naming the field. Unknown members are ignored; an unknown name
/// in an optional enumeration reads as absent, so that names the service adds later do not fail a call.
template <typename T> void FromJson(const Json& json, T& value, const Detail::JsonPath& path = {})
{
    if constexpr (WireModel<T>)
    {
        if (!json.is_object())
        {
            Detail::ThrowWrongType(path, json, "an object");
        }
        std::apply(
            [&](const auto&... field)
            {
                (
                    [&]
                    {
                        auto& member = value.*(field.Member);
                        using Member = std::decay_t<decltype(member)>;
                        const Detail::JsonPath fieldPath{&path, field.Name};
                        const auto found = json.find(field.Name);
                        const bool present = found != json.end() && !found->is_null();
                        if constexpr (Detail::IsOptional<Member>::value)
                        {
                            member.reset();
                            if (!present)
                            {
                                return;
                            }
                            using Inner = typename Member::value_type;
                            if constexpr (NamedEnum<Inner>)
                            {
                                if (!found->is_string())
                                {
                                    Detail::ThrowUnknownName(fieldPath, *found);
                                }
                                member = Runtime::EnumFromJson(*found, ENUM_NAME_TABLE<Inner>);
                            }
                            else
                            {
                                FromJson(*found, member.emplace(), fieldPath);
                            }
                        }
                        else
                        {
                            if (!present)
                            {
                                Detail::ThrowMissing(fieldPath);
                            }
                            FromJson(*found, member, fieldPath);
                        }
                    }(),
                    ...);
            },
            T::Fields());
    }
    else if constexpr (NamedEnum<T>)
    {
        const std::optional<T> parsed = Runtime::EnumFromJson(json, ENUM_NAME_TABLE<T>);
        if (!parsed)
        {
            Detail::ThrowUnknownName(path, json);
        }
        value = *parsed;
    }
    else if constexpr (std::is_same_v<T, Runtime::DateTimeOffset>)
    {
        if (!json.is_string())
        {
            Detail::ThrowWrongType(path, json, "a date");
        }
        const auto parsed =
            Runtime::DateTimeOffset::ParseIso8601(json.template get_ref<const std::string&>());
        if (!parsed)
        {
            Detail::ThrowWrongType(path, json, "an ISO-8601 date");
        }
        value = *parsed;
    }
    else if constexpr (Detail::IsVector<T>::value)
    {
        if (!json.is_array())
        {
            Detail::ThrowWrongType(path, json, "an array");
        }
        value.clear();
        value.reserve(json.size());
        for (size_t index = 0; index < json.size(); ++index)
        {
            FromJson(json[index], value.emplace_back(), Detail::JsonPath{&path, {}, index, true});
        }
    }
    else if constexpr (Detail::IsJsonMap<T>::value)
    {
        if (!json.is_object())
        {
            Detail::ThrowWrongType(path, json, "an object");
        }
        value.clear();
        for (const auto& [key, item] : json.items())
        {
            FromJson(item, value[key], Detail::JsonPath{&path, key});
        }
    }
    else if constexpr (std::is_same_v<T, Json>)
    {
        value = json;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!json.is_string())
        {
            Detail::ThrowWrongType(path, json, "a string");
        }
        value = json.template get_ref<const std::string&>();
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
        {
            Detail::ThrowWrongType(path, json, "a boolean");
        }
        value = json.template get<bool>();
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!json.is_number())
        {
            Detail::ThrowWrongType(path, json, "a number");
        }
        value = json.template get<T>();
    }
    else
    {
        static_assert(std::is_integral_v<T>, "no wire form for this type");
        value = Detail::ReadInteger<T>(json, path);
    }
}

} // namespace Dunmarrow::Corvex::PlayFab::Backend
