#include "tests/game/online/online_backend_fixture.h"

#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "engine/core/scene_object.h"
#include "game/online/tarn_framework_host.h"
#include "runtime/date_time_offset.h"
#include "runtime/run_until.h"
#include "tests/game/backend_requests.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace OnlineTests
{

using ProjectTarn::Corvex::TarnCorvexHost;
namespace PlayFab = Dunmarrow::Corvex::PlayFab;

OnlineBackendTest::~OnlineBackendTest()
{
    // Quitting shuts the framework down before the backend goes.
    platform.reset();
    if (_backend != nullptr)
    {
        EXPECT_EQ(GameTests::NonconformingCalls(GameTests::ReadRequestLog(_backendDir / "requests.jsonl")),
                  std::vector<std::string>{});
        PlayFab::CurlMultiTransport::Shared().CloseIdleConnections();
        _backend->Stop();
        // Requests a failed test left waiting end here, so that they reach no later test.
        EXPECT_TRUE(Runtime::PumpUntil([] { return RequestsInFlight() == 0; }));
    }
    TarnCorvexHost::FrameworkHost::ResetStaticState();
    TarnCorvexHost::UseBackend({}, {});
    PlayFab::BackendStaticClient::GlobalCustomTags().clear();
    PlayFab::BackendStaticClient::ForgetAllCredentials();
    Runtime::DateTimeOffset::SetClock({});
    std::filesystem::remove_all(_backendDir);
}

void OnlineBackendTest::StartBackend(const std::function<void(nlohmann::json& seed)>& editSeed)
{
    _backendDir = dataDir.string() + "-backend";
    std::filesystem::remove_all(_backendDir);
    std::filesystem::create_directories(_backendDir);
    const std::string assets = std::string(TARN_SOURCE_DIR) + "/assets";
    nlohmann::json seed = nlohmann::json::parse(std::ifstream(assets + "/backend-seed.json"));
    if (editSeed)
    {
        editSeed(seed);
    }
    std::ofstream(_backendDir / "seed.json") << seed.dump(2);

    PlayFabLocal::LocalBackendOptions options = PlayFabLocal::LocalBackendOptions::ForAssets(assets);
    options.seedPath = (_backendDir / "seed.json").string();
    options.requestLogPath = (_backendDir / "requests.jsonl").string();
    _backend = std::make_unique<PlayFabLocal::LocalBackend>(options);
    _backend->Start();
    TarnCorvexHost::FrameworkHost::ResetStaticState();
    PlayFab::BackendStaticClient::GlobalCustomTags().clear();
    TarnCorvexHost::UseBackend(_backend->Url(), _backend->TitleId());
}

TarnCorvexHost& OnlineBackendTest::PlaceHost(const std::string& name)
{
    Engine::SceneObject& prototype = Engine::SceneObject::CreateTemplate("CorvexHost");
    auto& host = prototype.AddComponent<TarnCorvexHost>();
    host.SetName(name.empty() ? UniqueName("tarn") : name);
    host.OnLoginCompleted().Add([this](bool loggedIn) { loginOutcomes.push_back(loggedIn); });
    return Engine::SceneObject::Instantiate(host);
}

bool OnlineBackendTest::RunUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        platform->RunFrames(1);
        // Paces the frames while the backend's threads answer; the condition decides, not the pause.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<nlohmann::json> OnlineBackendTest::Calls() const
{
    return GameTests::ApiCalls(GameTests::ReadRequestLog(_backendDir / "requests.jsonl"));
}

size_t OnlineBackendTest::RequestsInFlight()
{
    return PlayFab::CurlMultiTransport::Shared().ActiveCount();
}

} // namespace OnlineTests
