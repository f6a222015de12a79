#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace PlayFabLocal
{

/// Client data operations: title data, publisher data and news from the seed, and each
/// player's user data with its data version.
class PlayerDataOperations
{
public:
    explicit PlayerDataOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

    /// User data records in the service's map shape (key → Value, LastUpdated, Permission),
    /// limited to the keys a Keys filter lets through and, for another player, to public ones.
    static nlohmann::json UserDataJson(const std::vector<UserDataRecord>& records, const nlohmann::json& keys,
                                       bool publicOnly);

private:
    nlohmann::json GetTitleData(const CallContext& call);
    nlohmann::json GetPublisherData(const CallContext& call);
    nlohmann::json GetTitleNews(const CallContext& call);
    nlohmann::json GetUserData(const CallContext& call);
    nlohmann::json UpdateUserData(const CallContext& call);

    BackendContext& _context;
};

} // namespace PlayFabLocal
