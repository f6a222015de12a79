#include "tests/corvex-playfab/client/api_description.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

const ApiDescription& ApiDescription::Instance()
{
    static const ApiDescription s_instance;
    return s_instance;
}

ApiDescription::ApiDescription()
{
    const std::string path =
        std::string(TARN_SOURCE_DIR) + "/tests/corvex-playfab/client/api/api_description.json";
    std::ifstream file(path);
    if (!file)
    {
        throw std::runtime_error("cannot read " + path);
    }
    _document = nlohmann::json::parse(file);
}

const nlohmann::json* ApiDescription::FindCall(std::string_view url) const
{
    for (const auto& call : _document["calls"])
    {
        if (Text(call, "url") == url)
        {
            return &call;
        }
    }
    return nullptr;
}

const nlohmann::json* ApiDescription::FindType(std::string_view name) const
{
    const auto& types = _document["datatypes"];
    const auto found = types.find(std::string(name));
    return found == types.end() ? nullptr : &*found;
}

int ApiDescription::ErrorId(std::string_view name) const
{
    const auto& errors = _document["errors"];
    const auto found = errors.find(std::string(name));
    return found == errors.end() ? -1 : (*found)["id"].get<int>();
}

const nlohmann::json* ApiDescription::FindProperty(const nlohmann::json& type, std::string_view name) const
{
    for (const auto& property : Properties(type))
    {
        if (Text(property, "name") == name)
        {
            return &property;
        }
    }
    return nullptr;
}

std::vector<std::string> ApiDescription::CheckRequestBody(std::string_view url,
                                                          const nlohmann::json& body) const
{
    std::vector<std::string> findings;
    const nlohmann::json* call = FindCall(url);
    if (call == nullptr)
    {
        findings.push_back(std::string(url) + ": no published call");
        return findings;
    }
    CheckObject(Text((*call), "request"), body, std::string(url), true, findings);
    return findings;
}

void ApiDescription::CheckObject(std::string_view typeName, const nlohmann::json& body,
                                 const std::string& path, bool allowTags,
                                 std::vector<std::string>& findings) const
{
    const nlohmann::json* type = FindType(typeName);
    if (type == nullptr)
    {
        findings.push_back(path + ": no published type " + std::string(typeName));
        return;
    }
    if (!body.is_object())
    {
        findings.push_back(path + ": " + std::string(body.type_name()) + " where " + std::string(typeName) +
                           " is published");
        return;
    }
    for (const auto& [name, value] : body.items())
    {
        const std::string fieldPath = path + "." + name;
        const nlohmann::json* property = FindProperty(*type, name);
        if (property == nullptr && allowTags && name == "CustomTags")
        {
            const bool strings =
                value.is_object() &&
                std::all_of(value.begin(), value.end(), [](const auto& tag) { return tag.is_string(); });
            if (!strings)
            {
                findings.push_back(fieldPath + ": not a map of strings");
            }
            continue;
        }
        if (property == nullptr)
        {
            findings.push_back(fieldPath + ": not a field of " + std::string(typeName));
            continue;
        }
        CheckValue(*property, value, fieldPath, findings);
    }
    for (const auto& property : Properties(*type))
    {
        const auto name = Text(property, "name");
        if (!Flag(property, "optional") && !body.contains(name))
        {
            findings.push_back(path + "." + name + ": required field missing");
        }
    }
}

void ApiDescription::CheckValue(const nlohmann::json& property, const nlohmann::json& value,
                                const std::string& path, std::vector<std::string>& findings) const
{
    const std::string collection = Text(property, "collection");
    if (collection == "array")
    {
        if (!value.is_array())
        {
            findings.push_back(path + ": " + std::string(value.type_name()) + " where an array is published");
            return;
        }
        for (size_t index = 0; index < value.size(); ++index)
        {
            CheckScalar(property, value[index], path + "[" + std::to_string(index) + "]", findings);
        }
        return;
    }
    if (collection == "map")
    {
        if (!value.is_object())
        {
            findings.push_back(path + ": " + std::string(value.type_name()) + " where a map is published");
            return;
        }
        for (const auto& [key, item] : value.items())
        {
            CheckScalar(property, item, path + "." + key, findings);
        }
        return;
    }
    CheckScalar(property, value, path, findings);
}

void ApiDescription::CheckScalar(const nlohmann::json& property, const nlohmann::json& value,
                                 const std::string& path, std::vector<std::string>& findings) const
{
    const auto jsonType = Text(property, "jsontype");
    const auto actualType = Text(property, "actualtype");
    const auto wrong = [&]
    { findings.push_back(path + ": " + value.dump() + " is no " + jsonType + " (" + actualType + ")"); };
    if (Flag(property, "isenum"))
    {
        const nlohmann::json* type = FindType(actualType);
        bool known = false;
        if (type != nullptr && value.is_string())
        {
            for (const auto& name : (*type)["enumvalues"])
            {
                known = known || name["name"] == value;
            }
        }
        if (!known)
        {
            wrong();
        }
        return;
    }
    if (Flag(property, "isclass"))
    {
        CheckObject(actualType, value, path, false, findings);
        return;
    }
    if (actualType == "object")
    {
        return;
    }
    if (jsonType == "String")
    {
        const bool isDate = actualType == "DateTime";
        if (!value.is_string() ||
            (isDate && !Runtime::DateTimeOffset::ParseIso8601(value.get<std::string>()).has_value()))
        {
            wrong();
        }
        return;
    }
    if (jsonType == "Boolean")
    {
        if (!value.is_boolean())
        {
            wrong();
        }
        return;
    }
    if (jsonType != "Number" || !value.is_number())
    {
        wrong();
        return;
    }
    if (actualType == "int32" || actualType == "uint32")
    {
        const bool isInteger = value.is_number_integer();
        const double number = value.get<double>();
        const double low = actualType == "int32" ? std::numeric_limits<int32_t>::min() : 0.0;
        const double high = actualType == "int32" ? std::numeric_limits<int32_t>::max()
                                                  : std::numeric_limits<uint32_t>::max();
        if (!isInteger || number < low || number > high)
        {
            wrong();
        }
    }
}

void ApiDescription::CheckEnumNames(std::string_view typeName, const std::vector<std::string_view>& names,
                                    const std::string& path, std::vector<std::string>& findings) const
{
    const nlohmann::json* type = FindType(typeName);
    if (type == nullptr || !Flag(*type, "isenum"))
    {
        findings.push_back(path + ": " + std::string(typeName) + " is no published enumeration");
        return;
    }
    std::vector<std::string> published;
    for (const auto& value : (*type)["enumvalues"])
    {
        published.push_back(Text(value, "name"));
    }
    if (published != std::vector<std::string>(names.begin(), names.end()))
    {
        findings.push_back(path + ": the names of " + std::string(typeName) +
                           " differ from the published ones");
    }
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
