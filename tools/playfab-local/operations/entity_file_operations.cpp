#include "tools/playfab-local/operations/entity_file_operations.h"

#include "tools/playfab-local/file_routes.h"
#include "tools/playfab-local/operations/entity_access.h"
#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/secret_generator.h"

#include <xxhash.h>

#include <cstdio>

namespace PlayFabLocal
{
namespace
{

/// How long an upload location stays open, as the service documents it.
constexpr auto UPLOAD_WINDOW = std::chrono::minutes{5};
constexpr std::size_t LOCATION_TOKEN_BYTES = 32;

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

bool IsOpen(const PendingUpload& upload, TimePoint now)
{
    return now < upload.started + UPLOAD_WINDOW;
}

void AnswerText(httplib::Response& response, int status, const std::string& text)
{
    response.status = status;
    response.set_content(text, "text/plain");
}

} // namespace

void EntityFileOperations::Register(Router& router)
{
    router.Handle("InitiateFileUploads", this, &EntityFileOperations::InitiateFileUploads);
    router.Handle("FinalizeFileUploads", this, &EntityFileOperations::FinalizeFileUploads);
    router.Handle("AbortFileUploads", this, &EntityFileOperations::AbortFileUploads);
    router.Handle("DeleteFiles", this, &EntityFileOperations::DeleteFiles);
    router.Handle("GetFiles", this, &EntityFileOperations::GetFiles);
    router.HandleRaw("PUT", std::string{FileRoutes::UPLOAD_PREFIX}, "UploadFile",
                     [this](const auto& http, auto& response, TimePoint now)
                     { PutUpload(http, response, now); });
    router.HandleRaw("GET", std::string{FileRoutes::DOWNLOAD_PREFIX}, "DownloadFile",
                     [this](const auto& http, auto& response, TimePoint) { GetDownload(http, response); });
}

nlohmann::json EntityFileOperations::InitiateFileUploads(const CallContext& call)
{
    const FileRequest request = CheckFileRequest(call);
    const std::string& entityId = request.caller.entityId;
    int newFiles = 0;
    for (const auto& name : request.names)
    {
        const std::optional<PendingUpload> pending = _context.entities.FindPending(entityId, name);
        if (pending && IsOpen(*pending, call.now))
        {
            throw ServiceError{"EntityFileOperationPending",
                               "An upload of the file '" + name + "' is already pending."};
        }
        newFiles += _context.entities.HasFile(entityId, name) ? 0 : 1;
    }
    const auto& limit = _context.seed.limits.filesPerEntity;
    if (limit && static_cast<int>(_context.entities.Files(entityId).size()) + newFiles > *limit)
    {
        throw ServiceError{"OverLimit", "The entity may hold at most " + std::to_string(*limit) + " files."};
    }
    nlohmann::json details = nlohmann::json::array();
    for (const auto& name : request.names)
    {
        const std::string token = RandomHex(LOCATION_TOKEN_BYTES);
        _context.entities.BeginUpload(entityId, name, token, call.now);
        details.push_back({{"FileName", name},
                           {"UploadUrl", call.baseUrl + std::string{FileRoutes::UPLOAD_PREFIX} + token}});
    }
    nlohmann::json answer = VersionAnswer(request.caller, _context.entities.ProfileVersion(entityId));
    answer["UploadDetails"] = details;
    return answer;
}

nlohmann::json EntityFileOperations::FinalizeFileUploads(const CallContext& call)
{
    const FileRequest request = CheckFileRequest(call);
    const std::string& entityId = request.caller.entityId;
    for (const auto& name : request.names)
    {
        if (!RequirePending(entityId, name, call.now).uploaded)
        {
            throw ServiceError{"FileNotFound", "The file '" + name + "' has not been uploaded."};
        }
    }
    for (const auto& name : request.names)
    {
        const std::string bytes = _context.entities.PendingBytes(entityId, name);
        _context.entities.PutFile(entityId, name, bytes, Checksum(bytes), call.now,
                                  RandomHex(LOCATION_TOKEN_BYTES));
        _context.entities.RemovePending(entityId, name);
    }
    nlohmann::json answer = VersionAnswer(request.caller, _context.entities.RaiseProfileVersion(entityId));
    answer["Metadata"] = FileMetadata(call, entityId);
    return answer;
}

nlohmann::json EntityFileOperations::AbortFileUploads(const CallContext& call)
{
    const FileRequest request = CheckFileRequest(call);
    const std::string& entityId = request.caller.entityId;
    for (const auto& name : request.names)
    {
        RequirePending(entityId, name, call.now);
    }
    for (const auto& name : request.names)
    {
        _context.entities.RemovePending(entityId, name);
    }
    return VersionAnswer(request.caller, _context.entities.ProfileVersion(entityId));
}

nlohmann::json EntityFileOperations::DeleteFiles(const CallContext& call)
{
    const FileRequest request = CheckFileRequest(call);
    const std::string& entityId = request.caller.entityId;
    for (const auto& name : request.names)
    {
        if (!_context.entities.HasFile(entityId, name))
        {
            throw ServiceError{"FileNotFound", "The file '" + name + "' does not exist."};
        }
    }
    for (const auto& name : request.names)
    {
        _context.entities.DeleteFile(entityId, name);
    }
    return VersionAnswer(request.caller, _context.entities.RaiseProfileVersion(entityId));
}

nlohmann::json EntityFileOperations::GetFiles(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    nlohmann::json answer = VersionAnswer(caller, _context.entities.ProfileVersion(caller.entityId));
    answer["Metadata"] = FileMetadata(call, caller.entityId);
    return answer;
}

void EntityFileOperations::PutUpload(const httplib::Request& http, httplib::Response& response, TimePoint now)
{
    const std::string token = TokenOf(http, FileRoutes::UPLOAD_PREFIX);
    const std::optional<PendingUpload> pending = _context.entities.FindPendingByToken(token);
    if (!pending || !IsOpen(*pending, now))
    {
        AnswerText(response, 404, "The upload location does not exist or has expired.");
        return;
    }
    const auto& limit = _context.seed.limits.fileBytes;
    if (limit && static_cast<std::int64_t>(http.body.size()) > *limit)
    {
        AnswerText(response, 413, "The file is larger than " + std::to_string(*limit) + " bytes.");
        return;
    }
    _context.entities.StoreUploadedBytes(token, http.body);
    response.status = 201;
}

void EntityFileOperations::GetDownload(const httplib::Request& http, httplib::Response& response)
{
    const std::optional<std::string> bytes =
        _context.entities.FileBytes(TokenOf(http, FileRoutes::DOWNLOAD_PREFIX));
    if (!bytes)
    {
        AnswerText(response, 404, "The file does not exist.");
        return;
    }
    response.status = 200;
    response.set_content(*bytes, "application/octet-stream");
}

EntityFileOperations::FileRequest EntityFileOperations::CheckFileRequest(const CallContext& call)
{
    const Caller& caller = RequireOwnEntity(call);
    CheckProfileVersion(call, "ProfileVersion", _context.entities.ProfileVersion(caller.entityId));
    return {caller, RequireEntityNames(Member(call.request, "FileNames"), "FileNames")};
}

PendingUpload EntityFileOperations::RequirePending(const std::string& entityId, const std::string& name,
                                                   TimePoint now)
{
    const std::optional<PendingUpload> pending = _context.entities.FindPending(entityId, name);
    if (!pending || !IsOpen(*pending, now))
    {
        throw ServiceError{"NoEntityFileOperationPending",
                           "No upload of the file '" + name + "' is pending."};
    }
    return *pending;
}

nlohmann::json EntityFileOperations::FileMetadata(const CallContext& call, const std::string& entityId)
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
