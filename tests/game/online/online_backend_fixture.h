#pragma once

#include "game/online/tarn_corvex_host.h"
#include "tests/game/online/online_engine_fixture.h"
#include "tools/playfab-local/local_backend.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OnlineTests
{

/// The online engine with a local backend on loopback that the game's host talks to, its request log
/// kept. Each test starts from the host's fresh-process state, and every call the backend received must
/// conform to the published API description.
class OnlineBackendTest : public OnlineEngineTest
{
protected:
    using OnlineEngineTest::OnlineEngineTest;
    ~OnlineBackendTest() override;

    /// Starts the backend with the shipped seed, changed by `editSeed`, and points the host at it.
    void StartBackend(const std::function<void(nlohmann::json& seed)>& editSeed = {});

    /// A host under a framework name no other test used (or `name`), placed in the scene, which starts
    /// it; its login outcomes are appended to `loginOutcomes`.
    ProjectTarn::Corvex::TarnCorvexHost& PlaceHost(const std::string& name = {});

    /// Runs frames until `done` holds; false when 30 s of real time pass first.
    bool RunUntil(const std::function<bool()>& done);

    /// The calls of the published API the backend has received, oldest first.
    std::vector<nlohmann::json> Calls() const;

    /// Requests in flight on the backend client's transport.
    static size_t RequestsInFlight();

    PlayFabLocal::LocalBackend& Backend() { return *_backend; }

    std::vector<bool> loginOutcomes;

private:
    std::filesystem::path _backendDir;
    std::unique_ptr<PlayFabLocal::LocalBackend> _backend;
};

} // namespace OnlineTests
