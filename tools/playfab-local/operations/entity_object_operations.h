#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// Entity object operations on the caller's own title_player_account: JSON objects under the
/// profile version, which every change raises, with the service's expected-version check.
class EntityObjectOperations
{
public:
    explicit EntityObjectOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json GetObjects(const CallContext& call);
    nlohmann::json SetObjects(const CallContext& call);

    /// Applies one SetObject of a request and answers its SetObjectInfo; sets `changed` when it
    /// changed the profile.
    nlohmann::json SetObject(const std::string& entityId, const nlohmann::json& object,
                             const std::string& path, bool& changed);

    BackendContext& _context;
};

} // namespace PlayFabLocal
