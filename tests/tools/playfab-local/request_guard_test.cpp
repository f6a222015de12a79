#include "tests/tools/playfab-local/backend_fixture.h"
#include "tools/playfab-local/request_guard.h"

#include <filesystem>
#include <fstream>

namespace PlayFabLocal::Testing
{
namespace
{

// A field of /proc/self/status in KiB: "VmRSS" now, "VmHWM" at the peak.
long MemoryKiB(const std::string& field)
{
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with(field + ":"))
        {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

bool ResetPeakMemory()
{
    std::ofstream clear{"/proc/self/clear_refs"};
    clear << "5";
    clear.flush();
    return clear.good();
}

// A call any client may make: it needs no credential.
const std::string LOGIN = R"({"TitleId":"T35T","CustomId":"guest","CreateAccount":true})";

std::string LoginHead(const std::string& host, const std::string& framing)
{
    return "POST /Client/LoginWithCustomID HTTP/1.1\r\n" + (host.empty() ? "" : "Host: " + host + "\r\n") +
           "Content-Type: application/json\r\n" + framing + "\r\n";
}

std::string ErrorOf(const Answer& answer)
{
    return answer.body.is_object() ? answer.body.value("error", "") : "";
}

struct OversizedCase
{
    const char* framing;
    bool chunked;
    const char* error;
};

void PrintTo(const OversizedCase& oversized, std::ostream* out)
{
    *out << (oversized.chunked ? "chunked" : "Content-Length");
}

class OversizedBodyTest : public BackendTest, public ::testing::WithParamInterface<OversizedCase>
{
};

TEST_P(OversizedBodyTest, IsRefusedBeforeItIsReadAndLogsNoMoreThanItsHeaders)
{
    LocalBackendOptions options = Options();
    options.requestLogPath = folder.File("requests.log");
    StartBackend(options);
    ASSERT_TRUE(ResetPeakMemory());
    const long before = MemoryKiB("VmRSS");

    RawConnection connection{backend->Port()};
    ASSERT_TRUE(
        connection.Send(LoginHead("127.0.0.1:" + std::to_string(backend->Port()), GetParam().framing)));
    const std::string piece(64 * 1024, ' ');
    const std::string framed = GetParam().chunked ? "10000\r\n" + piece + "\r\n" : piece;
    size_t sent = 0;
    while (sent < (size_t{300} << 20) && !connection.HasAnswer() && connection.Send(framed))
    {
        sent += piece.size();
    }
    const Answer answer = ParseRawAnswer(connection.ReadToEnd());

    EXPECT_EQ(answer.status, 400) << answer.text;
    EXPECT_EQ(ErrorOf(answer), GetParam().error) << answer.text;
    EXPECT_LT(MemoryKiB("VmHWM") - before, 64 * 1024)
        << "the backend grew while " << (sent >> 20) << " MiB came in";
    EXPECT_LT(std::filesystem::file_size(options.requestLogPath), 4096u);
    EXPECT_EQ(Post("/Client/LoginWithCustomID", nlohmann::json::parse(LOGIN)).status, 200)
        << "the backend still answers";
}

INSTANTIATE_TEST_SUITE_P(
    Framings, OversizedBodyTest,
    ::testing::Values(OversizedCase{"Content-Length: 314572800\r\n", false, "BodyTooLarge"},
                      OversizedCase{"Transfer-Encoding: chunked\r\n", true, "InvalidRequest"}));

TEST_F(BackendTest, ABodyUpToTheLimitIsReadAndOneByteMoreIsNot)
{
    httplib::Client client{backend->Url()};
    const std::string atLimit = LOGIN + std::string(RequestGuard::MAX_BODY_BYTES - LOGIN.size(), ' ');
    const httplib::Result accepted = client.Post("/Client/LoginWithCustomID", atLimit, "application/json");
    RawConnection connection{backend->Port()};
    connection.Send(LoginHead("127.0.0.1", "Content-Length: " + std::to_string(atLimit.size() + 1) + "\r\n"));
    const Answer refused = ParseRawAnswer(connection.ReadToEnd());

    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << accepted->body;
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(ErrorOf(refused), "BodyTooLarge");
    EXPECT_EQ(refused.body["errorCode"], 1068);
}

TEST_F(BackendTest, BodiesOfUnstatedOrMalformedLengthAreRefused)
{
    for (const char* framing : {"", "Content-Length: 12abc\r\n", "Content-Length: -1\r\n",
                                "Content-Length: 99999999999999999999999\r\n"})
    {
        RawConnection connection{backend->Port()};
        connection.Send(LoginHead("127.0.0.1", framing) + LOGIN);
        const Answer answer = ParseRawAnswer(connection.ReadToEnd());
        EXPECT_EQ(answer.status, 400) << framing;
        EXPECT_NE(ErrorOf(answer), "") << framing << answer.text;
    }
}

struct HostCase
{
    std::string host; ///< "PORT" stands for the backend's port
    bool accepted;
};

Answer LoginFor(int port, std::string host)
{
    if (const size_t at = host.find("PORT"); at != std::string::npos)
    {
        host.replace(at, 4, std::to_string(port));
    }
    RawConnection connection{port};
    connection.Send(LoginHead(host, "Content-Length: " + std::to_string(LOGIN.size()) + "\r\n") + LOGIN);
    return ParseRawAnswer(connection.ReadToEnd());
}

void ExpectHostsAnswered(int port, const std::vector<HostCase>& cases)
{
    for (const HostCase& host : cases)
    {
        const Answer answer = LoginFor(port, host.host);
        if (host.accepted)
        {
            EXPECT_EQ(answer.status, 200) << "'" << host.host << "': " << answer.text;
        }
        else
        {
            EXPECT_EQ(answer.status, 403) << "'" << host.host << "': " << answer.text;
            EXPECT_EQ(ErrorOf(answer), "NotAuthorized") << host.host;
        }
    }
}

TEST_F(BackendTest, OnlyRequestsForALoopbackHostAreAnswered)
{
    ExpectHostsAnswered(backend->Port(), {{"127.0.0.1:PORT", true},
                                          {"localhost:PORT", true},
                                          {"LocalHost", true},
                                          {"[::1]:PORT", true},
                                          {"127.0.0.1", true},
                                          {"127.4.5.6:80", true},
                                          {"evil.example", false},
                                          {"evil.example:PORT", false},
                                          {"localhost.evil.example:PORT", false},
                                          {"127.0.0.1.evil.example", false},
                                          {"10.0.0.8:PORT", false},
                                          {"::1", false},
                                          {"[::1", false},
                                          {"[evil]:80", false},
                                          {"localhost:http", false},
                                          {"", false}});
}

TEST_F(BackendTest, ABackendAllowedOffLoopbackAlsoAnswersHostsWrittenAsAddresses)
{
    LocalBackendOptions options = Options();
    options.allowNonLoopback = true;
    StartBackend(options);
    ExpectHostsAnswered(backend->Port(), {{"10.0.0.8:PORT", true},
                                          {"[2001:db8::1]:PORT", true},
                                          {"localhost:PORT", true},
                                          {"evil.example:PORT", false},
                                          {"10.0.0.8.evil.example", false}});
}

TEST_F(BackendTest, UploadLocationsNameTheAddressTheBackendListensOnWhateverTheHost)
{
    const Session session = Login("player");
    const std::string body = nlohmann::json{{"Entity", EntityOf(session)}, {"FileNames", {"save"}}}.dump();
    RawConnection connection{backend->Port()};
    connection.Send("POST /File/InitiateFileUploads HTTP/1.1\r\nHost: localhost:" +
                    std::to_string(backend->Port()) + "\r\nX-EntityToken: " + session.entityToken +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body);
    const Answer answer = ParseRawAnswer(connection.ReadToEnd());

    ASSERT_EQ(answer.status, 200) << answer.text;
    const std::string url = answer.body["data"]["UploadDetails"][0]["UploadUrl"];
    EXPECT_EQ(url.rfind(backend->Url() + "/_files/upload/", 0), 0u) << url;
}

} // namespace
} // namespace PlayFabLocal::Testing
