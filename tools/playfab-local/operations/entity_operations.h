#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace PlayFabLocal
{

/// Entity data operations on the caller's own title_player_account: JSON objects and files under
/// one profile version that every change raises, with the expected-version checks of the
/// service. Uploads go to the backend's own PUT location, downloads come from its GET location.
class EntityOperations
{
public:
    explicit EntityOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json GetObjects(const CallContext& call);
    nlohmann::json SetObjects(const CallContext& call);
    nlohmann::json InitiateFileUploads(const CallContext& call);
    nlohmann::json FinalizeFileUploads(const CallContext& call);
    nlohmann::json AbortFileUploads(const CallContext& call);
    nlohmann::json DeleteFiles(const CallContext& call);
    nlohmann::json GetFiles(const CallContext& call);
    void PutUpload(const httplib::Request& http, httplib::Response& response, TimePoint now);
    void GetDownload(const httplib::Request& http, httplib::Response& response, TimePoint now);

    /// The caller's entity, which must be the one the request names.
    const Caller& RequireOwnEntity(const CallContext& call) const;
    /// Fails with EntityProfileVersionMismatch when the request's `field` names another version.
    void CheckProfileVersion(const CallContext& call, const std::string& entityId, const char* field);
    nlohmann::json SetObject(const std::string& entityId, const nlohmann::json& object,
                             const std::string& path, bool& changed);
    nlohmann::json FileMetadata(const CallContext& call, const std::string& entityId);

    BackendContext& _context;
};

/// The file or object names of a request field: each must be made of A-Z, a-z, 0-9, '(', ')',
/// '_', '-' and '.', and none may repeat; throws InvalidParams otherwise.
std::vector<std::string> RequireEntityNames(const nlohmann::json& names, const std::string& field);

} // namespace PlayFabLocal
