#pragma once

#include "tools/playfab-local/fault_injector.h"
#include "tools/playfab-local/provider_tokens.h"
#include "tools/playfab-local/recorded_activity.h"
#include "tools/playfab-local/time_format.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace PlayFabLocal
{

/// How a local backend is set up. Paths are used as given.
struct LocalBackendOptions
{
    int port = 0;                          ///< 0 picks a free port
    std::string bindAddress = "127.0.0.1"; ///< must be a loopback address unless allowNonLoopback
    bool allowNonLoopback = false;
    std::string statePath;      ///< SQLite state file; empty keeps the state in memory
    std::string seedPath;       ///< seed file (title data, news, placements, catalogues); empty seeds nothing
    std::string apiTablePath;   ///< the validation table, assets/playfab-api/requests.json
    std::string requestLogPath; ///< request log; empty keeps none
    std::string titleId;        ///< empty takes the seed's; when both are empty any title id is accepted
    Clock clock;                ///< empty uses the system clock
    std::chrono::seconds credentialLifetime =
        std::chrono::hours{24}; ///< of session tickets and entity tokens

    /// Options that read the validation table and the seed from an assets folder
    /// (assets/playfab-api/requests.json and assets/backend-seed.json).
    static LocalBackendOptions ForAssets(const std::string& assetsDirectory);
};

/// A local stand-in of the backend service: answers the operations the game calls over HTTP on
/// its own threads, the way the service does, with its state in SQLite. Not copyable; stops when
/// destroyed.
class LocalBackend
{
public:
    explicit LocalBackend(LocalBackendOptions options);
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;
    ~LocalBackend();

    /// Loads the table, seed and state, starts listening and yields the bound port. Throws
    /// Runtime::ArgumentException for a non-loopback bind address that is not allowed, and
    /// Runtime::InvalidOperationException when it is already running, a file cannot be used or
    /// the address cannot be bound.
    int Start();

    /// Stops listening, releases hung requests and waits for the server's threads. Safe to call
    /// more than once.
    void Stop();

    bool IsRunning() const { return _running != nullptr; }
    /// The bound port; 0 before Start.
    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT" (brackets around an IPv6 address); empty before Start.
    std::string Url() const;
    /// The title id that logins must name (empty: any).
    std::string TitleId() const;

    /// Switches a fault on for an operation name ("LoginWithCustomID"), the upload and download
    /// locations ("UploadFile", "DownloadFile"), or "*" for all; replaces an earlier one and
    /// releases requests hung by it. Throws Runtime::ArgumentException for an ErrorCode fault
    /// whose error name the service does not have, or an HttpStatus fault without a status.
    void SetFault(const std::string& operation, Fault fault);
    void ClearFault(const std::string& operation);
    void ClearFaults();

    /// A stand-in of `provider`'s credential for `player` (an identity token, a signature, a server auth
    /// code or a ticket, as that provider's logins and links carry it), which the backend accepts until it
    /// stops; any other text is refused with the provider's error. Throws Runtime::InvalidOperationException
    /// before Start.
    std::string IssueProviderToken(IdentityProvider provider, ProviderPlayer player);

    /// The events players and the title have written, oldest first. Empty before Start.
    std::vector<RecordedEvent> Events() const;
    /// The ad activity players have reported, oldest first. Empty before Start.
    std::vector<RecordedAdActivity> AdActivities() const;

private:
    struct Running;

    LocalBackendOptions _options;
    FaultInjector _faults;
    std::unique_ptr<Running> _running;
    int _port = 0;
};

} // namespace PlayFabLocal
