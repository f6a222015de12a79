/*
 * Holds the backend client's process-wide state in function-local statics: each is built on first
 * use, so code running during static initialization can already reach it, and later calls return
 * the same object.
 */
#include "corvex-playfab/client/backend_static_client.h"

#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

BackendSettings& BackendStaticClient::Settings()
{
    static BackendSettings s_settings;
    return s_settings;
}

std::map<std::string, std::string>& BackendStaticClient::GlobalCustomTags()
{
    static std::map<std::string, std::string> s_tags;
    return s_tags;
}

const std::shared_ptr<BackendAuthenticationContext>& BackendStaticClient::AuthenticationContext()
{
    // The const pointer is never replaced; forgetting credentials empties this same object for
    // everyone holding it.
    static const std::shared_ptr<BackendAuthenticationContext> s_context =
        std::make_shared<BackendAuthenticationContext>();
    return s_context;
}

void BackendStaticClient::ForgetAllCredentials()
{
    AuthenticationContext()->ForgetAllCredentials();
}

namespace
{

std::function<void(const std::string&)>& RequestLogSlot()
{
    static std::function<void(const std::string&)> s_log;
    return s_log;
}

} // namespace

// Replaces the earlier function instead of adding a second one.
void BackendStaticClient::SetRequestLog(std::function<void(const std::string&)> log)
{
    RequestLogSlot() = std::move(log);
}

const std::function<void(const std::string&)>& BackendStaticClient::RequestLog()
{
    return RequestLogSlot();
}

} // namespace Dunmarrow::Corvex::PlayFab
