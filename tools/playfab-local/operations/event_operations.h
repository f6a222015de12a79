#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// Player and title events, which are kept for tests to list, and the server's clock.
class EventOperations
{
public:
    explicit EventOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json WritePlayerEvent(const CallContext& call) { return WriteEvent(call, "Player"); }
    nlohmann::json WriteTitleEvent(const CallContext& call) { return WriteEvent(call, "Title"); }
    nlohmann::json GetTime(const CallContext& call);

    nlohmann::json WriteEvent(const CallContext& call, const std::string& scope);

    BackendContext& _context;
};

} // namespace PlayFabLocal
