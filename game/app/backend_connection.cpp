#include "game/app/backend_connection.h"

#include "engine/core/log.h"
#include "runtime/errors.h"
#include "tools/playfab-local/local_backend.h"

#include <filesystem>

namespace ProjectTarn
{

BackendConnection::BackendConnection(const AppOptions& options, const std::string& assetsDirectory,
                                     const std::string& dataDirectory)
{
    if (options.backend == "off")
    {
        return;
    }
    if (options.backend != "local")
    {
        _endpoint = {options.backend, options.playfabTitle};
        return;
    }
    if (!options.playfabTitle.empty())
    {
        _endpoint = {"https://" + options.playfabTitle + ".playfabapi.com", options.playfabTitle};
        return;
    }
    auto backendOptions = PlayFabLocal::LocalBackendOptions::ForAssets(assetsDirectory);
    backendOptions.statePath = (std::filesystem::path(dataDirectory) / "local-backend.db").string();
    auto local = std::make_unique<PlayFabLocal::LocalBackend>(std::move(backendOptions));
    try
    {
        local->Start();
    }
    catch (const Runtime::Exception& error)
    {
        Engine::Log::Warning("The local backend could not start; playing without a backend: " +
                             error.Message());
        return;
    }
    _endpoint = {local->Url(), local->TitleId()};
    _local = std::move(local);
}

void BackendConnection::Announce() const
{
    if (_local)
    {
        Engine::Log::Message("Local backend listening on " + _endpoint.url);
    }
}

BackendConnection::~BackendConnection() = default;

} // namespace ProjectTarn
