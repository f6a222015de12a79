#pragma once

#include "corvex-playfab/client/backend_operation.h"
#include "corvex-playfab/client/wire_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// The service's published API description (the extract in tests/corvex-playfab/client/api), with checks of
/// our wire models and of request bodies against it. Each check returns its findings, one line each; an
/// empty list means the thing conforms.
class ApiDescription
{
public:
    static const ApiDescription& Instance();

    /// The published call at `url` ("/Client/GetTime"), or null.
    const nlohmann::json* FindCall(std::string_view url) const;
    /// A published data type, or null.
    const nlohmann::json* FindType(std::string_view name) const;
    /// The published number of an error name, or -1.
    int ErrorId(std::string_view name) const;

    /// Checks a request body sent to `url`: each member is a field that the call's request type declares,
    /// with the declared JSON type (classes, enumerations and number ranges followed), and every required
    /// field is there. "CustomTags" is accepted on every request as a map of strings: the client adds the
    /// process-wide request tags to every body, also where the type does not list them.
    std::vector<std::string> CheckRequestBody(std::string_view url, const nlohmann::json& body) const;

    /// Checks that a model names only fields of `typeName`, each with the declared JSON type, collection,
    /// class or enumeration (names in the published order). For a request model the optional fields must be
    /// exactly the optional members and no required field may be missing; a result model may leave fields
    /// out, and must make every optional field an optional member.
    template <Backend::WireModel T>
    void CheckModel(std::string_view typeName, bool isRequest, std::vector<std::string>& findings) const;

private:
    ApiDescription();

    const nlohmann::json* FindProperty(const nlohmann::json& type, std::string_view name) const;
    void CheckValue(const nlohmann::json& property, const nlohmann::json& value, const std::string& path,
                    std::vector<std::string>& findings) const;
    void CheckScalar(const nlohmann::json& property, const nlohmann::json& value, const std::string& path,
                     std::vector<std::string>& findings) const;
    void CheckObject(std::string_view typeName, const nlohmann::json& body, const std::string& path,
                     bool allowTags, std::vector<std::string>& findings) const;
    void CheckEnumNames(std::string_view typeName, const std::vector<std::string_view>& names,
                        const std::string& path, std::vector<std::string>& findings) const;

    template <typename T>
    void CheckMember(const nlohmann::json& property, bool isRequest, const std::string& path,
                     std::vector<std::string>& findings) const;
    template <typename T>
    void CheckElement(const nlohmann::json& property, bool isRequest, const std::string& path,
                      std::vector<std::string>& findings) const;

    nlohmann::json _document;
};

/// Whether a member of a description entry is present and true (absent and null read as false).
inline bool Flag(const nlohmann::json& entry, const char* name)
{
    const auto found = entry.find(name);
    return found != entry.end() && found->is_boolean() && found->get<bool>();
}

/// The published fields of a data type (none for an enumeration).
inline const nlohmann::json& Properties(const nlohmann::json& type)
{
    static const nlohmann::json s_none = nlohmann::json::array();
    const auto found = type.find("properties");
    return found != type.end() && found->is_array() ? *found : s_none;
}

/// A text member of a description entry; empty when absent or not a text.
inline std::string Text(const nlohmann::json& entry, const char* name)
{
    const auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

namespace Detail
{
template <typename T> struct Unwrapped
{
    using Type = T;
    static constexpr bool OPTIONAL = false;
};
template <typename T> struct Unwrapped<std::optional<T>>
{
    using Type = T;
    static constexpr bool OPTIONAL = true;
};
template <typename T> struct Element
{
    using Type = T;
    static constexpr std::string_view COLLECTION = "";
};
template <typename T> struct Element<std::vector<T>>
{
    using Type = T;
    static constexpr std::string_view COLLECTION = "array";
};
template <typename T> struct Element<Backend::JsonMap<T>>
{
    using Type = T;
    static constexpr std::string_view COLLECTION = "map";
};
} // namespace Detail

template <Backend::WireModel T>
void ApiDescription::CheckModel(std::string_view typeName, bool isRequest,
                                std::vector<std::string>& findings) const
{
    const nlohmann::json* type = FindType(typeName);
    if (type == nullptr)
    {
        findings.push_back("no published type " + std::string(typeName));
        return;
    }
    std::vector<std::string_view> modelled;
    std::apply(
        [&](const auto&... field)
        {
            (
                [&]
                {
                    using Member = std::decay_t<decltype(std::declval<T>().*(field.Member))>;
                    const std::string path = std::string(typeName) + "." + std::string(field.Name);
                    modelled.push_back(field.Name);
                    const nlohmann::json* property = FindProperty(*type, field.Name);
                    if (property == nullptr)
                    {
                        findings.push_back(path + ": not a published field");
                        return;
                    }
                    CheckMember<Member>(*property, isRequest, path, findings);
                }(),
                ...);
        },
        T::Fields());
    if (!isRequest)
    {
        return;
    }
    for (const auto& property : Properties(*type))
    {
        const auto name = Text(property, "name");
        if (!Flag(property, "optional") &&
            std::find(modelled.begin(), modelled.end(), name) == modelled.end())
        {
            findings.push_back(std::string(typeName) + "." + name + ": required field not modelled");
        }
    }
}

template <typename T>
void ApiDescription::CheckMember(const nlohmann::json& property, bool isRequest, const std::string& path,
                                 std::vector<std::string>& findings) const
{
    using Unwrapped = Detail::Unwrapped<T>;
    const bool publishedOptional = Flag(property, "optional");
    if (isRequest ? publishedOptional != Unwrapped::OPTIONAL : publishedOptional && !Unwrapped::OPTIONAL)
    {
        findings.push_back(path + (publishedOptional ? ": optional field modelled as required"
                                                     : ": required field modelled as optional"));
    }
    using Element = Detail::Element<typename Unwrapped::Type>;
    const std::string collection = Text(property, "collection");
    if (collection != Element::COLLECTION)
    {
        findings.push_back(path + ": collection '" + std::string(Element::COLLECTION) + "', published '" +
                           collection + "'");
        return;
    }
    CheckElement<typename Element::Type>(property, isRequest, path, findings);
}

template <typename T>
void ApiDescription::CheckElement(const nlohmann::json& property, bool isRequest, const std::string& path,
                                  std::vector<std::string>& findings) const
{
    const auto jsonType = Text(property, "jsontype");
    const auto actualType = Text(property, "actualtype");
    const auto expect = [&](bool matches, std::string_view modelled)
    {
        if (!matches)
        {
            findings.push_back(path + ": modelled as " + std::string(modelled) + ", published " + jsonType +
                               " (" + actualType + ")");
        }
    };
    if constexpr (Backend::WireModel<T>)
    {
        expect(jsonType == "Object" && Flag(property, "isclass"), "a class");
        CheckModel<T>(actualType, isRequest, findings);
    }
    else if constexpr (Backend::NamedEnum<T>)
    {
        expect(jsonType == "String" && Flag(property, "isenum") &&
                   actualType == Backend::EnumNames<T>::TYPE_NAME,
               Backend::EnumNames<T>::TYPE_NAME);
        const auto& names = Backend::EnumNames<T>::NAMES;
        CheckEnumNames(actualType, std::vector<std::string_view>(names.begin(), names.end()), path, findings);
    }
    else if constexpr (std::is_same_v<T, Runtime::DateTimeOffset>)
    {
        expect(jsonType == "String" && actualType == "DateTime", "a date");
    }
    else if constexpr (std::is_same_v<T, Backend::Json>)
    {
        expect(jsonType == "Object" && actualType == "object", "free JSON");
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        expect(jsonType == "String" && actualType == "String", "a string");
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        expect(jsonType == "Boolean", "a boolean");
    }
    else if constexpr (std::is_same_v<T, int32_t>)
    {
        expect(jsonType == "Number" && actualType == "int32", "int32");
    }
    else if constexpr (std::is_same_v<T, uint32_t>)
    {
        expect(jsonType == "Number" && actualType == "uint32", "uint32");
    }
    else
    {
        static_assert(std::is_same_v<T, double>, "a wire type this check does not know");
        expect(jsonType == "Number" && actualType == "double", "double");
    }
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
