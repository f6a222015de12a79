#include "tools/playfab-local/operations/entity_access.h"

#include "tools/playfab-local/operations/operation_helpers.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace PlayFabLocal
{
namespace
{

bool IsEntityNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '(' || c == ')' || c == '_' || c == '-' || c == '.';
}

} // namespace

const Caller& RequireOwnEntity(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const nlohmann::json& entity = Member(call.request, "Entity");
    const std::string type = TextField(entity, "Type");
    if (TextField(entity, "Id") != caller.entityId || (!type.empty() && type != caller.entityType))
    {
        throw ServiceError{"NotAuthorized", "The caller may not act on the requested entity."};
    }
    return caller;
}

void CheckProfileVersion(const CallContext& call, const char* field, std::int32_t current)
{
    const nlohmann::json& expected = Member(call.request, field);
    if (!expected.is_null() && expected.get<std::int32_t>() != current)
    {
        throw ServiceError{"EntityProfileVersionMismatch", "The expected profile version " + expected.dump() +
                                                               " does not match the current version " +
                                                               std::to_string(current) + "."};
    }
}

void CheckEntityName(const std::string& name, const std::string& field)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsEntityNameCharacter))
    {
        throw ServiceError::InvalidField(
            field, "The name '" + name + "' may only contain A-Z, a-z, 0-9, '(', ')', '_', '-' and '.'.");
    }
}

std::vector<std::string> RequireEntityNames(const nlohmann::json& names, const std::string& field)
{
    std::vector<std::string> result;
    std::set<std::string> seen;
    for (const auto& name : names)
    {
        const std::string text = name.is_string() ? name.get<std::string>() : std::string{};
        CheckEntityName(text, field);
        if (!seen.insert(text).second)
        {
            throw ServiceError::InvalidField(field, "The name '" + text + "' is given more than once.");
        }
        result.push_back(text);
    }
    if (result.empty())
    {
        throw ServiceError::InvalidField(field, "The " + field + " field is required.");
    }
    return result;
}

nlohmann::json VersionAnswer(const Caller& caller, std::int32_t version)
{
    return {{"Entity", EntityKeyJson(caller)}, {"ProfileVersion", version}};
}

} // namespace PlayFabLocal
