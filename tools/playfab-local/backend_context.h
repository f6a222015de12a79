#pragma once

#include "tools/playfab-local/api_table.h"
#include "tools/playfab-local/fault_injector.h"
#include "tools/playfab-local/provider_tokens.h"
#include "tools/playfab-local/request_log.h"
#include "tools/playfab-local/seed_data.h"
#include "tools/playfab-local/session_registry.h"
#include "tools/playfab-local/sqlite_database.h"
#include "tools/playfab-local/store/account_store.h"
#include "tools/playfab-local/store/activity_store.h"
#include "tools/playfab-local/store/entity_store.h"
#include "tools/playfab-local/store/user_data_store.h"
#include "tools/playfab-local/time_format.h"

#include <mutex>
#include <string>

namespace PlayFabLocal
{

/// Everything the operations of a running backend share. The stores, the sessions and the
/// database are used only while `stateMutex` is held; the router takes it around each call.
struct BackendContext
{
    std::string titleId; ///< the title the backend stands in for; empty accepts any
    std::string url;     ///< "http://127.0.0.1:PORT"
    Clock clock;
    const ApiTable& api;
    const SeedData& seed;
    SqliteDatabase& database;
    AccountStore& accounts;
    UserDataStore& userData;
    EntityStore& entities;
    ActivityStore& activity;
    SessionRegistry& sessions;
    ProviderTokens& providerTokens;
    FaultInjector& faults;
    RequestLog& log;
    std::mutex& stateMutex;
};

} // namespace PlayFabLocal
