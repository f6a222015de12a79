#include "tools/playfab-local/api_table.h"

#include "runtime/errors.h"

#include <fstream>

namespace PlayFabLocal
{
namespace
{

AuthKind ParseAuth(const std::string& text)
{
    if (text == "SessionTicket")
    {
        return AuthKind::SessionTicket;
    }
    if (text == "EntityToken")
    {
        return AuthKind::EntityToken;
    }
    return AuthKind::None;
}

FieldType ParseFieldType(const std::string& text)
{
    static const std::map<std::string, FieldType> TYPES{{"String", FieldType::String},
                                                        {"Number", FieldType::Number},
                                                        {"Boolean", FieldType::Boolean},
                                                        {"Object", FieldType::Object},
                                                        {"Any", FieldType::Any}};
    return TYPES.at(text);
}

FieldCollection ParseCollection(const nlohmann::json& field)
{
    const std::string collection = field.value("collection", "");
    if (collection == "array")
    {
        return FieldCollection::Array;
    }
    return collection == "map" ? FieldCollection::Map : FieldCollection::None;
}

ApiField ParseField(const nlohmann::json& field)
{
    ApiField described;
    described.name = field.at("name").get<std::string>();
    described.type = ParseFieldType(field.at("type").get<std::string>());
    described.numberKind = field.value("number", "");
    described.className = field.value("class", "");
    described.collection = ParseCollection(field);
    described.required = field.value("required", false);
    described.enumValues = field.value("enum", std::vector<std::string>{});
    return described;
}

} // namespace

ApiTable ApiTable::Load(const std::string& path)
{
    std::ifstream file{path};
    if (!file)
    {
        throw Runtime::InvalidOperationException("Cannot read the API table '" + path + "'.");
    }
    try
    {
        return FromJson(nlohmann::json::parse(file));
    }
    catch (const std::exception& error)
    {
        throw Runtime::InvalidOperationException("The API table '" + path +
                                                 "' is not valid: " + error.what());
    }
}

ApiTable ApiTable::FromJson(const nlohmann::json& table)
{
    ApiTable result;
    for (const auto& operation : table.at("operations"))
    {
        result._operations.push_back(
            {operation.at("name").get<std::string>(), operation.at("url").get<std::string>(),
             ParseAuth(operation.at("auth").get<std::string>()), operation.at("request").get<std::string>()});
    }
    for (const auto& [name, fields] : table.at("types").items())
    {
        auto& parsed = result._types[name];
        for (const auto& field : fields)
        {
            parsed.push_back(ParseField(field));
        }
    }
    for (const auto& [name, code] : table.at("errors").items())
    {
        result._errors.emplace(name, code.get<int>());
    }
    return result;
}

const ApiOperation* ApiTable::FindOperation(std::string_view name) const
{
    for (const auto& operation : _operations)
    {
        if (operation.name == name)
        {
            return &operation;
        }
    }
    return nullptr;
}

const ApiOperation* ApiTable::FindOperationByUrl(std::string_view url) const
{
    for (const auto& operation : _operations)
    {
        if (operation.url == url)
        {
            return &operation;
        }
    }
    return nullptr;
}

const std::vector<ApiField>* ApiTable::FindType(std::string_view name) const
{
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : &found->second;
}

std::optional<int> ApiTable::ErrorCode(std::string_view errorName) const
{
    const auto found = _errors.find(errorName);
    if (found == _errors.end())
    {
        return std::nullopt;
    }
    return found->second;
}

} // namespace PlayFabLocal
