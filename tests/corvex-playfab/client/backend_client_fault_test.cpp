#include "corvex-playfab/task_utils.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;
using PlayFabLocal::Fault;
using PlayFabLocal::FaultKind;

class BackendClientFaultTest : public Testing::LocalBackendTest
{
protected:
    void SetUp() override
    {
        LocalBackendTest::SetUp();
        LogIn(_client);
    }

    /// After a fault the client goes on: the next request of the same operation succeeds.
    void ExpectRecovery()
    {
        Backend().ClearFaults();
        Succeed<GetTitleData>(_client, {.Keys = std::vector<std::string>{"AdAppId"}});
    }

    BackendClient _client;
};

struct TransportFault
{
    const char* Name;
    Fault Injected;
    int HttpCode;
};

class BackendClientTransportFaultTest : public BackendClientFaultTest,
                                        public ::testing::WithParamInterface<TransportFault>
{
};

TEST_P(BackendClientTransportFaultTest, AnAnswerThatIsNoEnvelopeEndsAsServiceUnavailable)
{
    Backend().SetFault("GetTitleData", GetParam().Injected);

    const BackendError error = Fail<GetTitleData>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.ErrorName, "ServiceUnavailable");
    EXPECT_EQ(error.HttpCode, GetParam().HttpCode);
    EXPECT_EQ(error.ApiEndpoint, "/Client/GetTitleData");
    EXPECT_FALSE(error.ErrorMessage.empty());
    ExpectRecovery();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BackendClientTransportFaultTest,
    ::testing::Values(TransportFault{"DropConnection", {.kind = FaultKind::DropConnection}, 0},
                      TransportFault{"NotJson", {.kind = FaultKind::NotJson}, 200},
                      TransportFault{"GatewayError", {.kind = FaultKind::HttpStatus, .httpStatus = 502}, 502},
                      TransportFault{
                          "PlainNotFound", {.kind = FaultKind::HttpStatus, .httpStatus = 404}, 404}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ServiceFault
{
    const char* Operation;
    const char* ErrorName;
    BackendErrorCode Expected;
};

// The backend errors that the services map, injected into operations that map them.
TEST_F(BackendClientFaultTest, InjectedServiceErrorsArriveWithTheirPublishedCodeAndName)
{
    const BackendDataClient data(_client.AuthenticationContext());
    const EntityKey entity{.Id = _client.AuthenticationContext()->EntityId, .Type = "title_player_account"};
    const ServiceFault faults[] = {
        {"LoginWithCustomID", "AccountBanned", BackendErrorCode::AccountBanned},
        {"LoginWithCustomID", "EvaluationModePlayerCountExceeded",
         BackendErrorCode::EvaluationModePlayerCountExceeded},
        {"GetTitlePublicKey", "ServiceUnavailable", BackendErrorCode::ServiceUnavailable},
        {"GetTitlePublicKey", "DownstreamServiceUnavailable", BackendErrorCode::DownstreamServiceUnavailable},
        {"GetTitlePublicKey", "NotAuthorizedByTitle", BackendErrorCode::NotAuthorizedByTitle},
        {"GetTitlePublicKey", "APIRequestsDisabledForTitle", BackendErrorCode::APIRequestsDisabledForTitle},
        {"GetTitlePublicKey", "TitleDeleted", BackendErrorCode::TitleDeleted},
        {"GetTitleData", "AccountNotFound", BackendErrorCode::AccountNotFound},
        {"GetObjects", "AccountBanned", BackendErrorCode::AccountBanned},
    };
    for (const auto& fault : faults)
    {
        Backend().SetFault(fault.Operation, {.kind = FaultKind::ErrorCode, .errorName = fault.ErrorName});
        const std::string operation = fault.Operation;
        const BackendError error = operation == "LoginWithCustomID"
                                       ? Fail<LoginWithCustomID>(StaticEntry{}, {.CustomId = "x"})
                                   : operation == "GetTitlePublicKey"
                                       ? Fail<GetTitlePublicKey>(StaticEntry{}, {.TitleSharedSecret = "-"})
                                   : operation == "GetTitleData" ? Fail<GetTitleData>(_client, {})
                                                                 : Fail<GetObjects>(data, {.Entity = entity});
        EXPECT_EQ(error.Error, fault.Expected) << fault.ErrorName;
        EXPECT_EQ(error.ErrorName, fault.ErrorName);
        Backend().ClearFaults();
    }
}

TEST_F(BackendClientFaultTest, AnErrorBodyIsAFailureWhateverTheHttpStatus)
{
    Backend().SetFault("GetTime", {.kind = FaultKind::ErrorCode,
                                   .errorName = "OverLimit",
                                   .errorMessage = "Too much.",
                                   .httpStatus = 200});

    const BackendError error = Fail<GetTime>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::OverLimit);
    EXPECT_EQ(error.ErrorMessage, "Too much.");
    EXPECT_EQ(error.HttpCode, 200);
}

TEST_F(BackendClientFaultTest, ARequestOverItsTimeoutFailsAndTheClientGoesOn)
{
    BackendStaticClient::Settings().RequestTimeout = Runtime::TimeSpan::FromMilliseconds(150);
    Backend().SetFault("GetTitleData", {.kind = FaultKind::Hang});

    const BackendError error = Fail<GetTitleData>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.HttpCode, 0);
    EXPECT_NE(error.ErrorMessage.find("imeout"), std::string::npos) << error.ErrorMessage;
    // The next request has the usual time: 150 ms is too short for a busy machine.
    BackendStaticClient::Settings().RequestTimeout = BackendSettings().RequestTimeout;
    ExpectRecovery();
}

TEST_F(BackendClientFaultTest, AnAnswerOverTheSizeLimitFails)
{
    BackendStaticClient::Settings().MaxAnswerBytes = 64;

    const BackendError error = Fail<GetTitleData>(_client, {});

    EXPECT_EQ(error.Error, BackendErrorCode::ServiceUnavailable);
    EXPECT_NE(error.ErrorMessage.find("64 bytes"), std::string::npos) << error.ErrorMessage;
    BackendStaticClient::Settings().MaxAnswerBytes = BackendSettings().MaxAnswerBytes;
    ExpectRecovery();
}

TEST_F(BackendClientFaultTest, ADelayedAnswerStillArrives)
{
    Backend().SetFault("GetTime", {.kind = FaultKind::Delay, .delay = std::chrono::milliseconds(100)});

    Succeed<GetTime>(_client, {});
}

// A cancelled caller stops waiting at once, but the request already sent goes on and its answer still logs
// the player in.
TEST_F(BackendClientFaultTest, CancellingWhileALoginIsInFlightLeavesTheLoginToComplete)
{
    BackendClient client;
    Backend().SetFault("LoginWithCustomID", {.kind = FaultKind::Hang});
    Runtime::CancellationTokenSource cancellation;
    auto source = TaskUtils::CreateTaskCompletionSource<LoginResult>(cancellation.Token());
    bool answered = false;
    client.Call<LoginWithCustomID>(
        {.CreateAccount = true, .CustomId = NewCustomId()},
        [source, &answered](const LoginResult& result)
        {
            answered = true;
            source.TrySetResult(result);
        },
        [source](const BackendError&)
        { source.TrySetException(std::make_exception_ptr(std::runtime_error("failed"))); });
    const auto task = source.Task();
    ASSERT_TRUE(Runtime::PumpUntil([&] { return ReceivedRequests().size() == 2; }));

    cancellation.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    Backend().ClearFaults();
    ASSERT_TRUE(Runtime::PumpUntil([&] { return answered; }));

    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(client.IsClientLoggedIn());
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
