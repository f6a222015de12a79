#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include "corvex-playfab/client/curl_multi_transport.h"
#include "tests/corvex-playfab/client/api_description.h"

#include <fstream>
#include <unistd.h>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

void LocalBackendTest::SetUp()
{
    static int s_directories = 0;
    _directory =
        std::filesystem::temp_directory_path() /
        ("corvex-playfab-client-" + std::to_string(getpid()) + "-" + std::to_string(++s_directories));
    std::filesystem::remove_all(_directory);
    std::filesystem::create_directories(_directory);

    PlayFabLocal::LocalBackendOptions options;
    options.apiTablePath = std::string(TARN_SOURCE_DIR) + "/assets/playfab-api/requests.json";
    options.seedPath = std::string(TARN_SOURCE_DIR) + "/tests/corvex-playfab/client/backend_seed.json";
    options.requestLogPath = (_directory / "requests.jsonl").string();
    ConfigureBackend(options);
    _backend = std::make_unique<PlayFabLocal::LocalBackend>(options);
    _backend->Start();

    BackendSettings settings;
    settings.TitleId = _backend->TitleId();
    settings.Endpoint = _backend->Url();
    BackendStaticClient::Settings() = settings;
    BackendStaticClient::GlobalCustomTags() = TAGS;
    BackendStaticClient::ForgetAllCredentials();
    BackendStaticClient::SetRequestLog({});
}

void LocalBackendTest::TearDown()
{
    const auto& api = ApiDescription::Instance();
    for (const auto& request : ReceivedRequests())
    {
        const auto path = request.value("path", std::string());
        if (!path.starts_with("/Client/") && !path.starts_with("/Object/") && !path.starts_with("/File/"))
        {
            continue;
        }
        EXPECT_EQ(api.CheckRequestBody(path, request["body"]), std::vector<std::string>{}) << request.dump();
        EXPECT_EQ(request["body"].value("CustomTags", nlohmann::json()), nlohmann::json(TAGS)) << path;
        EXPECT_EQ(request["headers"].value("X-PlayFabSDK", std::string()), BACKEND_CLIENT_SDK) << path;
        EXPECT_EQ(request["headers"].value("Content-Type", std::string()), "application/json") << path;
    }
    CurlMultiTransport::Shared().CloseIdleConnections();
    _backend->Stop();
    _backend.reset();
    BackendStaticClient::Settings() = BackendSettings();
    BackendStaticClient::GlobalCustomTags().clear();
    BackendStaticClient::ForgetAllCredentials();
    std::filesystem::remove_all(_directory);
}

std::string LocalBackendTest::NewCustomId()
{
    static int s_players = 0;
    return "player-" + std::to_string(getpid()) + "-" + std::to_string(++s_players);
}

Backend::LoginResult LocalBackendTest::LogIn(const BackendClient& client, const std::string& customId)
{
    Backend::LoginWithCustomIDRequest request;
    request.CustomId = customId.empty() ? NewCustomId() : customId;
    request.CreateAccount = true;
    request.InfoRequestParameters = Backend::GetPlayerCombinedInfoRequestParams{.GetUserAccountInfo = true};
    return Succeed<Backend::LoginWithCustomID>(client, request);
}

std::vector<nlohmann::json> LocalBackendTest::ReceivedRequests() const
{
    std::vector<nlohmann::json> requests;
    std::ifstream file(_directory / "requests.jsonl");
    // A last line without its line break is one the backend is still writing.
    for (std::string line; std::getline(file, line) && !file.eof();)
    {
        requests.push_back(nlohmann::json::parse(line));
    }
    return requests;
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
