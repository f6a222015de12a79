#pragma once

#include "runtime/time_span.h"

#include <cstddef>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// The backend client's own configuration. One process-wide instance (`BackendStaticClient::Settings`) is
/// read by every request when it is sent, so changes apply to the next request.
struct BackendSettings
{
    /// The backend's title id: sent in the bodies that carry one (logins, GetTitlePublicKey) and naming the
    /// default endpoint. It is the backend's own id, not the framework environment's title id.
    std::string TitleId;
    /// Where requests go, such as "http://127.0.0.1:8080" for the local backend. Empty means
    /// "https://{TitleId}.playfabapi.com", which needs a title id of letters and digits only.
    std::string Endpoint;
    /// How long one request may take, connection included, before it fails.
    Runtime::TimeSpan RequestTimeout = Runtime::TimeSpan::FromSeconds(15);
    /// The largest answer body accepted, in bytes.
    size_t MaxAnswerBytes = 8 * 1024 * 1024;
};

} // namespace Dunmarrow::Corvex::PlayFab
