#include "tests/tools/playfab-local/backend_test_support.h"

#include "tools/playfab-local/secret_generator.h"

#include <fstream>

namespace PlayFabLocal::Testing
{
namespace
{

Answer ToAnswer(const httplib::Result& result)
{
    if (!result)
    {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return {};
    }
    return {result->status, result->body, nlohmann::json::parse(result->body, nullptr, false)};
}

/// Splits "http://127.0.0.1:PORT/path" into the client's host part and the path.
std::pair<std::string, std::string> SplitUrl(const std::string& url)
{
    const auto pathStart = url.find('/', url.find("//") + 2);
    return {url.substr(0, pathStart), url.substr(pathStart)};
}

} // namespace

std::string SourcePath(const std::string& relative)
{
    return std::string{TARN_SOURCE_DIR} + "/" + relative;
}

nlohmann::json TestSeed()
{
    return nlohmann::json::parse(R"({
      "TitleId": "T35T",
      "TitleData": {"AdAppId": "test-ads", "Greeting": "hello"},
      "PublisherData": {"Studio": "tests", "Motto": "\"quoted\""},
      "News": [
        {"NewsId": "old", "Title": "Old", "Body": "first", "Timestamp": "2025-01-01T00:00:00Z"},
        {"NewsId": "new", "Title": "New", "Body": "second", "Timestamp": "2025-02-01T00:00:00.500Z"}
      ],
      "AdPlacements": [
        {"AppId": "test-ads", "PlacementId": "p-gacha", "PlacementName": "Gacha", "RewardId": "r-gacha",
         "RewardName": "Free summon", "ViewsPerPeriod": 2, "PeriodMinutes": 60},
        {"AppId": "test-ads", "PlacementId": "p-upgrade", "PlacementName": "Upgrade",
         "RewardId": "r-upgrade"},
        {"AppId": "other-ads", "PlacementId": "p-other", "PlacementName": "Other", "RewardId": "r-other"}
      ],
      "Catalogs": [
        {"CatalogVersion": "old", "Items": [{"ItemId": "legacy"}]},
        {"CatalogVersion": "main", "Primary": true, "Items": [
          {"ItemId": "gold", "DisplayName": "Gold", "RealCurrencyPrices": {"USD": 99},
           "Consumable": {"UsageCount": 1}},
          {"ItemId": "free"}
        ]}
      ],
      "Limits": {"ObjectsPerEntity": 3, "ObjectBytes": 64, "FilesPerEntity": 2, "FileBytes": 16}
    })");
}

TemporaryFolder::TemporaryFolder()
    : _path(std::filesystem::temp_directory_path() / ("tarn-backend-test-" + RandomHex(8)))
{
    std::filesystem::create_directories(_path);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

nlohmann::json AllInfoFlags(bool accountInfo)
{
    nlohmann::json flags;
    for (const char* flag :
         {"GetCharacterInventories", "GetCharacterList", "GetPlayerProfile", "GetPlayerStatistics",
          "GetTitleData", "GetUserData", "GetUserInventory", "GetUserReadOnlyData", "GetUserVirtualCurrency"})
    {
        flags[flag] = false;
    }
    flags["GetUserAccountInfo"] = accountInfo;
    return flags;
}

void BackendTest::SetUp()
{
    StartBackend(Options());
}

void BackendTest::TearDown()
{
    backend.reset();
}

LocalBackendOptions BackendTest::Options() const
{
    const std::string seedPath = folder.File("seed.json");
    if (!std::filesystem::exists(seedPath))
    {
        std::ofstream{seedPath} << TestSeed().dump();
    }
    LocalBackendOptions options;
    options.apiTablePath = SourcePath("assets/playfab-api/requests.json");
    options.seedPath = seedPath;
    options.clock = [this] { return clock.Now(); };
    return options;
}

void BackendTest::StartBackend(LocalBackendOptions options)
{
    backend = std::make_unique<LocalBackend>(std::move(options));
    backend->Start();
}

Answer BackendTest::Post(const std::string& path, const nlohmann::json& body, const httplib::Headers& headers)
{
    httplib::Client client{backend->Url()};
    return ToAnswer(client.Post(path.c_str(), headers, body.dump(), "application/json"));
}

Answer BackendTest::PostAs(const Session& session, const std::string& path, nlohmann::json body)
{
    const bool entityCall = path.starts_with("/Object/") || path.starts_with("/File/");
    return Post(path, body,
                entityCall ? httplib::Headers{{"X-EntityToken", session.entityToken}}
                           : httplib::Headers{{"X-Authorization", session.ticket}});
}

Answer BackendTest::Put(const std::string& url, const std::string& bytes)
{
    const auto [host, path] = SplitUrl(url);
    httplib::Client client{host};
    return ToAnswer(client.Put(path.c_str(), bytes, "application/octet-stream"));
}

Answer BackendTest::Get(const std::string& url)
{
    const auto [host, path] = SplitUrl(url);
    httplib::Client client{host};
    return ToAnswer(client.Get(path.c_str()));
}

Session BackendTest::Login(const std::string& customId)
{
    const Answer answer = Post("/Client/LoginWithCustomID",
                               {{"TitleId", "T35T"}, {"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(answer.status, 200) << answer.text;
    const auto& data = answer.body["data"];
    return {data.value("PlayFabId", ""), data.value("SessionTicket", ""),
            data["EntityToken"].value("EntityToken", ""), data["EntityToken"]["Entity"].value("Id", "")};
}

nlohmann::json BackendTest::EntityOf(const Session& session)
{
    return {{"Id", session.entityId}, {"Type", "title_player_account"}};
}

} // namespace PlayFabLocal::Testing
