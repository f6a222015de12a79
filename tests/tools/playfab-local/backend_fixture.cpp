#include "tests/tools/playfab-local/backend_fixture.h"

#include "tools/playfab-local/secret_generator.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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

RawConnection::RawConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A backend that neither reads nor answers ends a test's send instead of blocking it.
    const timeval sendTimeout{20, 0};
    if (_socket >= 0 &&
        (::setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0 ||
         ::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0))
    {
        ::close(std::exchange(_socket, -1));
    }
    EXPECT_TRUE(IsOpen()) << "cannot connect to port " << port;
}

RawConnection::~RawConnection()
{
    if (_socket >= 0)
    {
        ::close(_socket);
    }
}

bool RawConnection::Send(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
        {
            continue;
        }
        if (sent <= 0)
        {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool RawConnection::HasAnswer() const
{
    pollfd poll{_socket, POLLIN, 0};
    return ::poll(&poll, 1, 0) > 0;
}

unsigned RawConnection::Retransmissions() const
{
    tcp_info info{};
    socklen_t length = sizeof info;
    EXPECT_EQ(::getsockopt(_socket, IPPROTO_TCP, TCP_INFO, &info, &length), 0);
    return info.tcpi_total_retrans;
}

std::string RawConnection::ReadToEnd(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string answer;
    char buffer[4096];
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poll{_socket, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&poll, 1, static_cast<int>(left.count())) <= 0)
        {
            return answer;
        }
        const ssize_t received = ::recv(_socket, buffer, sizeof buffer, 0);
        if (received <= 0)
        {
            return answer;
        }
        answer.append(buffer, static_cast<size_t>(received));
    }
}

Answer ParseRawAnswer(const std::string& answer)
{
    Answer parsed;
    if (answer.starts_with("HTTP/1.1 ") && answer.size() >= 12)
    {
        parsed.status = std::stoi(answer.substr(9, 3));
    }
    const size_t bodyStart = answer.find("\r\n\r\n");
    parsed.text = bodyStart == std::string::npos ? std::string{} : answer.substr(bodyStart + 4);
    parsed.body = nlohmann::json::parse(parsed.text, nullptr, false);
    return parsed;
}

std::vector<nlohmann::json> ReadLogLines(const std::string& path)
{
    std::ifstream file{path};
    std::vector<nlohmann::json> lines;
    // A last line without its line break is one the backend is still writing.
    for (std::string line; std::getline(file, line) && !file.eof();)
    {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

bool AwaitLogLines(const std::string& path, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
    while (ReadLogLines(path).size() < count)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

std::string SourcePath(const std::string& relative)
{
    return std::string{TARN_SOURCE_DIR} + "/" + relative;
}

nlohmann::json TestSeed()
{
    nlohmann::json seed = nlohmann::json::parse(R"({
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
    seed["TestStorefront"]["SigningKey"] = TEST_STOREFRONT_KEY;
    return seed;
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
