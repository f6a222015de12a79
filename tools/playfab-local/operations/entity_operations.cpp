#include "tools/playfab-local/operations/entity_operations.h"

#include "tools/playfab-local/file_routes.h"
#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/secret_generator.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace PlayFabLocal
{
namespace
{

/// How long an upload location stays open, as the service documents it.
constexpr auto UPLOAD_WINDOW = std::chrono::minutes{5};
constexpr std::size_t LOCATION_TOKEN_BYTES = 32;

bool IsEntityNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '(' || c == ')' || c == '_' || c == '-' || c == '.';
}

std::string Checksum(const std::string& bytes)
{
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return text;
}

std::string TokenOf(const httplib::Request& http, std::string_view prefix)
{
    return http.path.substr(prefix.size());
}

void CheckEntityName(const std::string& name, const std::string& field)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsEntityNameCharacter))
    {
        throw ServiceError::InvalidField(
            field, "The name '" + name + "' may only contain A-Z, a-z, 0-9, '(', ')', '_', '-' and '.'.");
    }
}

nlohmann::json VersionAnswer(const Caller& caller, std::int32_t version)
{
    return {{"Entity", EntityKeyJson(caller)}, {"ProfileVersion", version}};
}

bool IsLive(const PendingUpload& upload, TimePoint now)
{
    return now < upload.started + UPLOAD_WINDOW;
}

} // namespace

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

void EntityOperations::Register(Router& router)
{
    router.Handle("GetObjects", this, &EntityOperations::GetObjects);
    router.Handle("SetObjects", this, &EntityOperations::SetObjects);
    router.Handle("InitiateFileUploads", this, &EntityOperations::InitiateFileUploads);
    router.Handle("FinalizeFileUploads", this, &EntityOperations::FinalizeFileUploads);
    router.Handle("AbortFileUploads", this, &EntityOperations::AbortFileUploads);
    router.Handle("DeleteFiles", this, &EntityOperations::DeleteFiles);
    router.Handle("GetFiles", this, &EntityOperations::GetFiles);
    router.HandleRaw("PUT", std::string{FileRoutes::UPLOAD_PREFIX}, "UploadFile",
                     [this](const auto& http, auto& response, TimePoint now)
                     { PutUpload(http, response, now); });
    router.HandleRaw("GET", std::string{FileRoutes::DOWNLOAD_PREFIX}, "DownloadFile",
                     [this](const auto& http, auto& response, TimePoint now)
                     { GetDownload(http, response, now); });
}

nlohmann::json EntityOperations::GetObjects(const CallContext& call)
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
    return {{"Entity", EntityKeyJson(caller)},
            {"ProfileVersion", _context.entities.ProfileVersion(caller.entityId)},
            {"Objects", objects}};
}

nlohmann::json EntityOperations::SetObjects(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, caller.entityId, "ExpectedProfileVersion");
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

nlohmann::json EntityOperations::SetObject(const std::string& entityId, const nlohmann::json& object,
                                           const std::string& path, bool& changed)
{
    const std::string name = TextField(object, "ObjectName");
    CheckEntityName(name, path + ".ObjectName");
    const nlohmann::json& data = Member(object, "DataObject");
    const nlohmann::json& escaped = Member(object, "EscapedDataObject");
    const std::optional<std::string> stored = _context.entities.ObjectJson(entityId, name);
    nlohmann::json result{{"ObjectName", name}};
    if (FieldOr(object, "DeleteObject", false))
    {
        if (!stored)
        {
            result["SetResult"] = "None";
            result["OperationReason"] = "The object does not exist.";
            return result;
        }
        _context.entities.DeleteObject(entityId, name);
        changed = true;
        result["SetResult"] = "Deleted";
        return result;
    }
    if (!data.is_null() && !escaped.is_null())
    {
        throw ServiceError::InvalidField(path, "Only one of DataObject and EscapedDataObject may be set.");
    }
    if (data.is_null() && escaped.is_null())
    {
        throw ServiceError::InvalidField(
            path, "DataObject or EscapedDataObject is required unless DeleteObject is set.");
    }
    nlohmann::json value = data;
    if (!escaped.is_null())
    {
        value = nlohmann::json::parse(escaped.get<std::string>(), nullptr, false);
        if (value.is_discarded())
        {
            throw ServiceError::InvalidField(path + ".EscapedDataObject",
                                             "The EscapedDataObject is not valid JSON.");
        }
    }
    const std::string json = value.dump();
    const auto& limit = _context.seed.limits.objectBytes;
    if (limit && static_cast<std::int64_t>(json.size()) > *limit)
    {
        throw ServiceError{"OverLimit",
                           "The object '" + name + "' is larger than " + std::to_string(*limit) + " bytes."};
    }
    if (stored == json)
    {
        result["SetResult"] = "None";
        result["OperationReason"] = "The object is unchanged.";
        return result;
    }
    _context.entities.PutObject(entityId, name, json);
    changed = true;
    result["SetResult"] = stored ? "Updated" : "Created";
    return result;
}

nlohmann::json EntityOperations::InitiateFileUploads(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, caller.entityId, "ProfileVersion");
    const std::vector<std::string> names = RequireEntityNames(Member(call.request, "FileNames"), "FileNames");
    int newFiles = 0;
    for (const auto& name : names)
    {
        const std::optional<PendingUpload> pending = _context.entities.FindPending(caller.entityId, name);
        if (pending && IsLive(*pending, call.now))
        {
            throw ServiceError{"EntityFileOperationPending",
                               "An upload of the file '" + name + "' is already pending."};
        }
        newFiles += _context.entities.HasFile(caller.entityId, name) ? 0 : 1;
    }
    const auto& limit = _context.seed.limits.filesPerEntity;
    if (limit && static_cast<int>(_context.entities.Files(caller.entityId).size()) + newFiles > *limit)
    {
        throw ServiceError{"OverLimit", "The entity may hold at most " + std::to_string(*limit) + " files."};
    }
    nlohmann::json details = nlohmann::json::array();
    for (const auto& name : names)
    {
        const std::string token = RandomHex(LOCATION_TOKEN_BYTES);
        _context.entities.BeginUpload(caller.entityId, name, token, call.now);
        details.push_back({{"FileName", name},
                           {"UploadUrl", call.baseUrl + std::string{FileRoutes::UPLOAD_PREFIX} + token}});
    }
    nlohmann::json answer = VersionAnswer(caller, _context.entities.ProfileVersion(caller.entityId));
    answer["UploadDetails"] = details;
    return answer;
}

nlohmann::json EntityOperations::FinalizeFileUploads(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, caller.entityId, "ProfileVersion");
    const std::vector<std::string> names = RequireEntityNames(Member(call.request, "FileNames"), "FileNames");
    for (const auto& name : names)
    {
        const std::optional<PendingUpload> pending = _context.entities.FindPending(caller.entityId, name);
        if (!pending || !IsLive(*pending, call.now))
        {
            throw ServiceError{"NoEntityFileOperationPending",
                               "No upload of the file '" + name + "' is pending."};
        }
        if (!pending->uploaded)
        {
            throw ServiceError{"FileNotFound", "The file '" + name + "' has not been uploaded."};
        }
    }
    for (const auto& name : names)
    {
        const std::string bytes = _context.entities.PendingBytes(caller.entityId, name);
        _context.entities.PutFile(caller.entityId, name, bytes, Checksum(bytes), call.now,
                                  RandomHex(LOCATION_TOKEN_BYTES));
        _context.entities.RemovePending(caller.entityId, name);
    }
    nlohmann::json answer = VersionAnswer(caller, _context.entities.RaiseProfileVersion(caller.entityId));
    answer["Metadata"] = FileMetadata(call, caller.entityId);
    return answer;
}

nlohmann::json EntityOperations::AbortFileUploads(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, caller.entityId, "ProfileVersion");
    const std::vector<std::string> names = RequireEntityNames(Member(call.request, "FileNames"), "FileNames");
    for (const auto& name : names)
    {
        const std::optional<PendingUpload> pending = _context.entities.FindPending(caller.entityId, name);
        if (!pending || !IsLive(*pending, call.now))
        {
            throw ServiceError{"NoEntityFileOperationPending",
                               "No upload of the file '" + name + "' is pending."};
        }
    }
    for (const auto& name : names)
    {
        _context.entities.RemovePending(caller.entityId, name);
    }
    return VersionAnswer(caller, _context.entities.ProfileVersion(caller.entityId));
}

nlohmann::json EntityOperations::DeleteFiles(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, caller.entityId, "ProfileVersion");
    const std::vector<std::string> names = RequireEntityNames(Member(call.request, "FileNames"), "FileNames");
    for (const auto& name : names)
    {
        if (!_context.entities.HasFile(caller.entityId, name))
        {
            throw ServiceError{"FileNotFound", "The file '" + name + "' does not exist."};
        }
    }
    for (const auto& name : names)
    {
        _context.entities.DeleteFile(caller.entityId, name);
    }
    return VersionAnswer(caller, _context.entities.RaiseProfileVersion(caller.entityId));
}

nlohmann::json EntityOperations::GetFiles(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    nlohmann::json answer = VersionAnswer(caller, _context.entities.ProfileVersion(caller.entityId));
    answer["Metadata"] = FileMetadata(call, caller.entityId);
    return answer;
}

void EntityOperations::PutUpload(const httplib::Request& http, httplib::Response& response, TimePoint now)
{
    const std::string token = TokenOf(http, FileRoutes::UPLOAD_PREFIX);
    const std::optional<PendingUpload> pending = _context.entities.FindPendingByToken(token);
    if (!pending || !IsLive(*pending, now))
    {
        response.status = 404;
        response.set_content("The upload location does not exist or has expired.", "text/plain");
        return;
    }
    const auto& limit = _context.seed.limits.fileBytes;
    if (limit && static_cast<std::int64_t>(http.body.size()) > *limit)
    {
        response.status = 413;
        response.set_content("The file is larger than " + std::to_string(*limit) + " bytes.", "text/plain");
        return;
    }
    _context.entities.StoreUploadedBytes(token, http.body);
    response.status = 201;
}

void EntityOperations::GetDownload(const httplib::Request& http, httplib::Response& response, TimePoint)
{
    const std::optional<std::string> bytes =
        _context.entities.FileBytes(TokenOf(http, FileRoutes::DOWNLOAD_PREFIX));
    if (!bytes)
    {
        response.status = 404;
        response.set_content("The file does not exist.", "text/plain");
        return;
    }
    response.status = 200;
    response.set_content(*bytes, "application/octet-stream");
}

const Caller& EntityOperations::RequireOwnEntity(const CallContext& call) const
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

void EntityOperations::CheckProfileVersion(const CallContext& call, const std::string& entityId,
                                           const char* field)
{
    const nlohmann::json& expected = Member(call.request, field);
    if (expected.is_null())
    {
        return;
    }
    const std::int32_t current = _context.entities.ProfileVersion(entityId);
    if (expected.get<std::int32_t>() != current)
    {
        throw ServiceError{"EntityProfileVersionMismatch", "The expected profile version " + expected.dump() +
                                                               " does not match the current version " +
                                                               std::to_string(current) + "."};
    }
}

nlohmann::json EntityOperations::FileMetadata(const CallContext& call, const std::string& entityId)
{
    nlohmann::json metadata = nlohmann::json::object();
    for (const auto& file : _context.entities.Files(entityId))
    {
        metadata[file.name] = {
            {"FileName", file.name},
            {"DownloadUrl", call.baseUrl + std::string{FileRoutes::DOWNLOAD_PREFIX} + file.downloadToken},
            {"Size", file.size},
            {"Checksum", file.checksum},
            {"LastModified", FormatUtc(file.lastModified)}};
    }
    return metadata;
}

} // namespace PlayFabLocal
