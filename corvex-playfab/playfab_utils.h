#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/core/corvex_service.h"
#include "runtime/cancellation.h"
#include "runtime/date_time_offset.h"
#include "runtime/task.h"

#include <memory>
#include <optional>

namespace Dunmarrow::Corvex::PlayFab
{

/// What the backend services share: time conversion, the login guard and the availability probe.
class PlayFabUtils
{
public:
    PlayFabUtils() = delete;

    /// A backend time (UTC) as the same instant in the local time zone.
    static Runtime::DateTimeOffset ToDateTimeOffset(const Runtime::DateTimeOffset& utc);
    /// As above; absent, or the minimum date-time, gives absent.
    static std::optional<Runtime::DateTimeOffset>
    ToDateTimeOffset(const std::optional<Runtime::DateTimeOffset>& utc);

    /// Throws `InvalidOperationException` "Current player is not authenticated." when `client` is absent or
    /// nobody is logged in through it.
    static void ThrowIfNotAuthenticated(const std::shared_ptr<BackendClient>& client);

    /// How available the backend is, as every backend service's `CheckServiceAvailabilityAsync` answers:
    /// sends GetTitlePublicKey through the static entry with a shared secret no title accepts (sent even
    /// when `token` is already cancelled; the request is made on the first probe, with the client's title
    /// id at that moment). An answer, including the expected rejection, gives `Available`; error 1123 gives
    /// `TemporaryUnavailable`; 1127 and 1191 give `UnderMaintenance`; 1131, 1295 and 1347 give
    /// `NotAvailable`. A cancelled token ends the task cancelled; the request goes on.
    static Runtime::Task<ServiceStatus> GetPlayFabServiceStatusAsync(Runtime::CancellationToken token);
};

} // namespace Dunmarrow::Corvex::PlayFab
