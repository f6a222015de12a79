#pragma once

#include "game/app/app_options.h"

#include <memory>
#include <string>

namespace PlayFabLocal
{
class LocalBackend;
}

namespace ProjectTarn
{

/// Where the game's backend client sends its requests: the service's address and the title id that
/// logins name. An empty address means the game plays with no backend.
struct BackendEndpoint
{
    std::string url;
    std::string titleId;

    bool IsOff() const { return url.empty(); }
};

/// The backend of one run of `tarn`, chosen by `--backend` and `--playfab-title`: the real service of a
/// title, a server already running at an address, none, or (by default) a local backend started in
/// this process on a free loopback port and stopped with the connection. The game never waits for the
/// backend, so a local backend that cannot start leaves the game without one and says why in the log.
class BackendConnection
{
public:
    /// `dataDirectory` keeps the local backend's accounts and player data across runs.
    BackendConnection(const AppOptions& options, const std::string& assetsDirectory,
                      const std::string& dataDirectory);
    ~BackendConnection();
    BackendConnection(const BackendConnection&) = delete;
    BackendConnection& operator=(const BackendConnection&) = delete;

    const BackendEndpoint& Endpoint() const { return _endpoint; }
    /// Logs where the local backend listens, when it is the one in use.
    void Announce() const;

private:
    std::unique_ptr<PlayFabLocal::LocalBackend> _local;
    BackendEndpoint _endpoint;
};

} // namespace ProjectTarn
