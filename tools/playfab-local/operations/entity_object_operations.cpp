#include "tools/playfab-local/operations/entity_object_operations.h"

#include "tools/playfab-local/operations/entity_access.h"
#include "tools/playfab-local/operations/operation_helpers.h"

namespace PlayFabLocal
{
namespace
{

nlohmann::json Outcome(const std::string& name, const char* result, const char* reason = nullptr)
{
    nlohmann::json outcome{{"ObjectName", name}, {"SetResult", result}};
    if (reason != nullptr)
    {
        outcome["OperationReason"] = reason;
    }
    return outcome;
}

/// The object a SetObject asks for. Clients commonly send the same JSON text in both fields, so
/// the escaped text, when present, is what counts.
nlohmann::json RequestedValue(const nlohmann::json& object, const std::string& path)
{
    const nlohmann::json& data = Member(object, "DataObject");
    const nlohmann::json& escaped = Member(object, "EscapedDataObject");
    if (escaped.is_null())
    {
        if (data.is_null())
        {
            throw ServiceError::InvalidField(
                path, "DataObject or EscapedDataObject is required unless DeleteObject is set.");
        }
        return data;
    }
    nlohmann::json value = nlohmann::json::parse(escaped.get<std::string>(), nullptr, false);
    if (value.is_discarded())
    {
        throw ServiceError::InvalidField(path + ".EscapedDataObject",
                                         "The EscapedDataObject is not valid JSON.");
    }
    return value;
}

} // namespace

void EntityObjectOperations::Register(Router& router)
{
    router.Handle("GetObjects", this, &EntityObjectOperations::GetObjects);
    router.Handle("SetObjects", this, &EntityObjectOperations::SetObjects);
}

nlohmann::json EntityObjectOperations::GetObjects(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    const bool escape = FieldOr(call.request, "EscapeObject", false);
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& object : _context.entities.Objects(caller.entityId))
    {
        nlohmann::json result{{"ObjectName", object.name}};
        if (escape)
        {
            result["EscapedDataObject"] = object.json;
        }
        else
        {
            result["DataObject"] = nlohmann::json::parse(object.json);
        }
        objects[object.name] = result;
    }
    nlohmann::json answer = VersionAnswer(caller, _context.entities.ProfileVersion(caller.entityId));
    answer["Objects"] = objects;
    return answer;
}

nlohmann::json EntityObjectOperations::SetObjects(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, "ExpectedProfileVersion", _context.entities.ProfileVersion(caller.entityId));
    const nlohmann::json& objects = Member(call.request, "Objects");
    nlohmann::json results = nlohmann::json::array();
    bool changed = false;
    for (std::size_t index = 0; index < objects.size(); ++index)
    {
        results.push_back(
            SetObject(caller.entityId, objects[index], "Objects[" + std::to_string(index) + "]", changed));
    }
    const auto& limit = _context.seed.limits.objectsPerEntity;
    if (limit && static_cast<int>(_context.entities.Objects(caller.entityId).size()) > *limit)
    {
        throw ServiceError{"OverLimit",
                           "The entity may hold at most " + std::to_string(*limit) + " objects."};
    }
    const std::int32_t version = changed ? _context.entities.RaiseProfileVersion(caller.entityId)
                                         : _context.entities.ProfileVersion(caller.entityId);
    return {{"ProfileVersion", version}, {"SetResults", results}};
}

nlohmann::json EntityObjectOperations::SetObject(const std::string& entityId, const nlohmann::json& object,
                                                 const std::string& path, bool& changed)
{
    const std::string name = TextField(object, "ObjectName");
    CheckEntityName(name, path + ".ObjectName");
    const std::optional<std::string> stored = _context.entities.ObjectJson(entityId, name);
    if (FieldOr(object, "DeleteObject", false))
    {
        if (!stored)
        {
            return Outcome(name, "None", "The object does not exist.");
        }
        _context.entities.DeleteObject(entityId, name);
        changed = true;
        return Outcome(name, "Deleted");
    }
    const std::string json = RequestedValue(object, path).dump();
    const auto& limit = _context.seed.limits.objectBytes;
    if (limit && static_cast<std::int64_t>(json.size()) > *limit)
    {
        throw ServiceError{"OverLimit",
                           "The object '" + name + "' is larger than " + std::to_string(*limit) + " bytes."};
    }
    if (stored == json)
    {
        return Outcome(name, "None", "The object is unchanged.");
    }
    _context.entities.PutObject(entityId, name, json);
    changed = true;
    return Outcome(name, stored ? "Updated" : "Created");
}

} // namespace PlayFabLocal
