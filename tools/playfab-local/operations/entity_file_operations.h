#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace PlayFabLocal
{

/// Entity file operations on the caller's own title_player_account. An upload is begun, its
/// bytes are PUT to the backend's own upload location (open for five minutes), and finalizing
/// commits them under a new profile version; files come back from the backend's download
/// location.
class EntityFileOperations
{
public:
    explicit EntityFileOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    /// A file operation's caller and file names, once its entity and version checks passed.
    struct FileRequest
    {
        const Caller& caller;
        std::vector<std::string> names;
    };

    nlohmann::json InitiateFileUploads(const CallContext& call);
    nlohmann::json FinalizeFileUploads(const CallContext& call);
    nlohmann::json AbortFileUploads(const CallContext& call);
    nlohmann::json DeleteFiles(const CallContext& call);
    nlohmann::json GetFiles(const CallContext& call);
    void PutUpload(const httplib::Request& http, httplib::Response& response, TimePoint now);
    void GetDownload(const httplib::Request& http, httplib::Response& response);

    FileRequest CheckFileRequest(const CallContext& call);
    /// The open upload of a file; throws NoEntityFileOperationPending when there is none.
    PendingUpload RequirePending(const std::string& entityId, const std::string& name, TimePoint now);
    nlohmann::json FileMetadata(const CallContext& call, const std::string& entityId);

    BackendContext& _context;
};

} // namespace PlayFabLocal
