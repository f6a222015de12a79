#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "tests/corvex-playfab/client/call_and_wait.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex-playfab/client/loopback_server.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

const std::string TIME_ANSWER = R"({"code":200,"status":"OK","data":{"Time":"2024-03-01T12:00:00.123Z"}})";

/// The client pointed at a plain loopback server that answers every request with one configured body.
class BackendClientTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _server.Answer(200, TIME_ANSWER);
        Point(_server.Url());
        _client.AuthenticationContext()->ClientSessionTicket = "ticket";
    }

    void TearDown() override
    {
        CurlMultiTransport::Shared().CloseIdleConnections();
        BackendStaticClient::Settings() = BackendSettings();
    }

    static void Point(const std::string& endpoint)
    {
        BackendStaticClient::Settings() = BackendSettings();
        BackendStaticClient::Settings().TitleId = "C0FFEE";
        BackendStaticClient::Settings().Endpoint = endpoint;
    }

    LoopbackServer _server;
    BackendClient _client;
};

TEST_F(BackendClientTransportTest, SequentialRequestsShareOneConnection)
{
    for (int request = 0; request < 5; ++request)
    {
        EXPECT_EQ(Succeed<GetTime>(_client, {}).Time,
                  Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12, 0, 0, 123));
    }

    EXPECT_EQ(_server.Requests(), 5);
    EXPECT_EQ(_server.ClientPorts().size(), 1U);
}

TEST_F(BackendClientTransportTest, AnEndpointWithATrailingSlashIsUsedAsTheBase)
{
    Point(_server.Url() + "/");

    Succeed<GetTime>(_client, {});
}

struct UnusableAnswer
{
    const char* Name;
    int Status;
    const char* Body;
    const char* MessagePart;
};

class BackendClientUnusableAnswerTest : public BackendClientTransportTest,
                                        public ::testing::WithParamInterface<UnusableAnswer>
{
};

TEST_P(BackendClientUnusableAnswerTest, EndsAsServiceUnavailableWithTheAnswersStatus)
{
    _server.Answer(GetParam().Status, GetParam().Body);

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.HttpCode, GetParam().Status);
    EXPECT_NE(error.ErrorMessage.find(GetParam().MessagePart), std::string::npos) << error.ErrorMessage;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BackendClientUnusableAnswerTest,
    ::testing::Values(
        UnusableAnswer{"NotJson", 200, "<html>busy</html>", "not a JSON object"},
        UnusableAnswer{"JsonArray", 200, "[1, 2]", "not a JSON object"},
        UnusableAnswer{"NoData", 200, R"({"code":200,"status":"OK"})", "neither data nor an error"},
        UnusableAnswer{"DataOnAnError", 500, R"({"code":500,"data":{}})", "neither data nor an error"},
        UnusableAnswer{"TextErrorCode", 400, R"({"code":400,"errorCode":"AccountNotFound"})",
                       "no numeric error code"},
        UnusableAnswer{"WrongFieldType", 200, R"({"code":200,"status":"OK","data":{"Time":5}})", "'Time'"},
        UnusableAnswer{"MissingRequiredField", 200, R"({"code":200,"status":"OK","data":{}})",
                       "'Time' is missing"},
        UnusableAnswer{"BadDate", 200, R"({"code":200,"status":"OK","data":{"Time":"yesterday"}})",
                       "ISO-8601"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BackendClientTransportTest, TheErrorFormIsReadWithItsDetails)
{
    _server.Answer(
        400,
        R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,)"
        R"("errorMessage":"Invalid input parameters","errorDetails":{"Keys":["Too many keys.","Empty key."]}})");

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::InvalidParams);
    EXPECT_EQ(error.ErrorName, "InvalidParams");
    EXPECT_EQ(error.HttpCode, 400);
    EXPECT_EQ(error.HttpStatus, "BadRequest");
    EXPECT_EQ(error.ErrorMessage, "Invalid input parameters");
    EXPECT_EQ(error.ErrorDetails,
              (JsonMap<std::vector<std::string>>{{"Keys", {"Too many keys.", "Empty key."}}}));
    EXPECT_EQ(error.GenerateErrorReport(),
              "/Client/GetTime: InvalidParams (1000), HTTP 400 BadRequest: Invalid input "
              "parameters\nKeys: Too many keys.\nKeys: Empty key.");
}

TEST_F(BackendClientTransportTest, AnUnknownErrorCodeKeepsItsNumberAndName)
{
    _server.Answer(
        400,
        R"({"code":400,"status":"BadRequest","error":"SomethingNew","errorCode":4242,"errorMessage":"New."})");

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(static_cast<int32_t>(error.Error), 4242);
    EXPECT_EQ(error.ErrorName, "SomethingNew");
}

TEST_F(BackendClientTransportTest, AClosedPortEndsAsServiceUnavailableWithoutHttpCode)
{
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
    }
    Point("http://127.0.0.1:" + std::to_string(closedPort));

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.HttpCode, 0);
    EXPECT_NE(error.ErrorMessage.find("could not be reached"), std::string::npos) << error.ErrorMessage;
}

TEST_F(BackendClientTransportTest, HttpsRefusesACertificateItCannotVerify)
{
    const std::string tls = std::string(TARN_SOURCE_DIR) + "/tests/corvex-playfab/client/tls/";
    LoopbackServer secure(tls + "self_signed_cert.pem", tls + "self_signed_key.pem");
    Point(secure.Url());

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.HttpCode, 0);
    EXPECT_NE(error.ErrorMessage.find("certificate"), std::string::npos) << error.ErrorMessage;
    EXPECT_EQ(secure.Requests(), 0);
}

struct BadEndpoint
{
    const char* Name;
    const char* TitleId;
    const char* Endpoint;
};

class BackendClientEndpointTest : public BackendClientTransportTest,
                                  public ::testing::WithParamInterface<BadEndpoint>
{
};

TEST_P(BackendClientEndpointTest, FailsAtOnceWithoutARequest)
{
    BackendStaticClient::Settings().TitleId = GetParam().TitleId;
    BackendStaticClient::Settings().Endpoint = GetParam().Endpoint;

    const BackendError error = Fail<GetTitlePublicKey>(StaticEntry{}, {.TitleSharedSecret = "-"});

    EXPECT_EQ(error.Error, BackendErrorCode::InvalidAPIEndpoint);
    EXPECT_EQ(error.ErrorName, "InvalidAPIEndpoint");
    EXPECT_EQ(_server.Requests(), 0);
}

// The title id names the default host, so one that could point the request elsewhere is refused.
INSTANTIATE_TEST_SUITE_P(Endpoints, BackendClientEndpointTest,
                         ::testing::Values(BadEndpoint{"NoTitleId", "", ""},
                                           BadEndpoint{"TitleIdWithAPath", "evil.example/x?", ""},
                                           BadEndpoint{"TitleIdWithAPort", "A1:8080", ""},
                                           BadEndpoint{"OtherScheme", "C0FFEE", "ftp://127.0.0.1:21"},
                                           BadEndpoint{"NoScheme", "C0FFEE", "127.0.0.1:8080"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BackendClientTransportTest, AnEnumerationValueWithoutANameFailsAtOnceWithoutARequest)
{
    const BackendError error = Fail<ReportAdActivity>(
        _client, {.Activity = static_cast<AdActivity>(9), .PlacementId = "p", .RewardId = "r"});

    EXPECT_EQ(error.Error, BackendErrorCode::InvalidParams);
    EXPECT_NE(error.ErrorMessage.find("AdActivity"), std::string::npos) << error.ErrorMessage;
    EXPECT_EQ(_server.Requests(), 0);
}

TEST_F(BackendClientTransportTest, AFailingCallbackIsReportedAndTheClientGoesOn)
{
    std::vector<std::string> reported;
    Runtime::SetUnobservedErrorHandler([&](const std::exception_ptr& error, const std::string&)
                                       { reported.push_back(Runtime::DescribeException(error)); });
    bool called = false;
    _client.Call<GetTime>(
        {},
        [&](const GetTimeResult&)
        {
            called = true;
            throw Runtime::InvalidOperationException("listener broke");
        },
        [](const BackendError&) {});
    Runtime::PumpUntil([&] { return called; });
    Runtime::SetUnobservedErrorHandler({});

    EXPECT_EQ(reported, std::vector<std::string>{"InvalidOperationException: listener broke"});
    Succeed<GetTime>(_client, {});
}

class BackendClientSecretTest : public LocalBackendTest
{
};

TEST_F(BackendClientSecretTest, TicketsAndTokensNeverReachTheRequestLog)
{
    std::vector<std::string> lines;
    BackendStaticClient::SetRequestLog([&](const std::string& line) { lines.push_back(line); });
    BackendClient client;
    const BackendDataClient data(client.AuthenticationContext());
    LogIn(client);
    const auto context = *client.AuthenticationContext();
    Succeed<GetTime>(client, {});
    Succeed<GetFiles>(data, {.Entity = {.Id = context.EntityId, .Type = context.EntityType}});
    const BackendError error =
        Fail<GetObjects>(data, {.Entity = {.Id = "someone-else", .Type = "title_player_account"}});
    BackendStaticClient::SetRequestLog({});

    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(lines[0].starts_with("POST /Client/LoginWithCustomID: 200 in ")) << lines[0];
    EXPECT_TRUE(lines[3].starts_with("POST /Object/GetObjects: NotAuthorized (1089) in ")) << lines[3];
    lines.push_back(error.GenerateErrorReport());
    for (const auto& line : lines)
    {
        EXPECT_EQ(line.find(context.ClientSessionTicket), std::string::npos) << line;
        EXPECT_EQ(line.find(context.EntityToken), std::string::npos) << line;
    }
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
