#include "tools/playfab-local/operations/operation_helpers.h"

#include "tools/playfab-local/service_error.h"

#include <algorithm>

namespace PlayFabLocal
{

std::string TextField(const nlohmann::json& request, std::string_view field)
{
    const nlohmann::json& member = Member(request, field);
    return member.is_string() ? member.get<std::string>() : std::string{};
}

std::string RequireTextField(const nlohmann::json& request, const std::string& field)
{
    std::string text = TextField(request, field);
    if (text.empty())
    {
        throw ServiceError::InvalidField(field, "The " + field + " field is required.");
    }
    return text;
}

const nlohmann::json& Member(const nlohmann::json& object, std::string_view field)
{
    static const nlohmann::json s_absent;
    if (!object.is_object())
    {
        return s_absent;
    }
    const auto found = object.find(field);
    return found == object.end() ? s_absent : *found;
}

bool IsSelected(const nlohmann::json& keys, const std::string& key)
{
    return !keys.is_array() || std::find(keys.begin(), keys.end(), key) != keys.end();
}

nlohmann::json SelectKeys(const std::map<std::string, std::string>& data, const nlohmann::json& keys)
{
    nlohmann::json selected = nlohmann::json::object();
    for (const auto& [key, value] : data)
    {
        if (IsSelected(keys, key))
        {
            selected[key] = value;
        }
    }
    return selected;
}

nlohmann::json EntityKeyJson(const Caller& caller)
{
    return {{"Id", caller.entityId}, {"Type", caller.entityType}, {"TypeString", caller.entityType}};
}

} // namespace PlayFabLocal
