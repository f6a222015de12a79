#include "runtime/errors.h"
#include "tests/tools/playfab-local/backend_fixture.h"

#include <future>

namespace PlayFabLocal::Testing
{
namespace
{

class FaultInjectionTest : public BackendTest
{
protected:
    void SetUp() override
    {
        LocalBackendOptions options = Options();
        options.requestLogPath = folder.File("requests.log");
        StartBackend(options);
        session = Login("player");
    }

    /// Waits until the backend has received the `count`th request of the test (the login is the first).
    bool AwaitRequest(std::size_t count) { return AwaitLogLines(folder.File("requests.log"), count); }

    /// GetTime with a client that gives up after `timeout`.
    httplib::Result GetTime(std::chrono::milliseconds timeout = std::chrono::seconds{5})
    {
        httplib::Client client{backend->Url()};
        client.set_read_timeout(timeout);
        return client.Post("/Client/GetTime", {{"X-Authorization", session.ticket}}, "{}",
                           "application/json");
    }

    Session session;
};

TEST_F(FaultInjectionTest, AnErrorFaultAnswersTheServiceErrorOfThatName)
{
    backend->SetFault("GetTime", {.kind = FaultKind::ErrorCode, .errorName = "ServiceUnavailable"});

    const httplib::Result result = GetTime();

    ASSERT_TRUE(result);
    const nlohmann::json body = nlohmann::json::parse(result->body);
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(body["error"], "ServiceUnavailable");
    EXPECT_EQ(body["errorCode"], 1123);
    EXPECT_EQ(body["code"], 503);
}

TEST_F(FaultInjectionTest, AnErrorFaultMayNameItsStatusAndMessage)
{
    backend->SetFault("GetTime", {.kind = FaultKind::ErrorCode,
                                  .errorName = "AccountBanned",
                                  .errorMessage = "The account is banned.",
                                  .httpStatus = 403});

    const httplib::Result result = GetTime();

    const nlohmann::json body = nlohmann::json::parse(result->body);
    EXPECT_EQ(result->status, 403);
    EXPECT_EQ(body["errorCode"], 1002);
    EXPECT_EQ(body["errorMessage"], "The account is banned.");
}

TEST_F(FaultInjectionTest, AnEditFaultChangesTheDataOfTheRealAnswer)
{
    backend->SetFault("GetTime", {.kind = FaultKind::EditAnswer,
                                  .times = 1,
                                  .editAnswer = [](nlohmann::json& data) { data["Time"] = "not a time"; }});

    const nlohmann::json edited = nlohmann::json::parse(GetTime()->body);
    const nlohmann::json plain = nlohmann::json::parse(GetTime()->body);

    EXPECT_EQ(edited["code"], 200);
    EXPECT_EQ(edited["data"]["Time"], "not a time");
    EXPECT_NE(plain["data"]["Time"], "not a time");
    EXPECT_THROW(backend->SetFault("GetTime", {.kind = FaultKind::EditAnswer}), Runtime::ArgumentException);
}

TEST_F(FaultInjectionTest, AnHttpStatusFaultAnswersThatStatusWithoutAnEnvelope)
{
    backend->SetFault("GetTime", {.kind = FaultKind::HttpStatus, .httpStatus = 502});

    const httplib::Result result = GetTime();

    EXPECT_EQ(result->status, 502);
    EXPECT_TRUE(nlohmann::json::parse(result->body, nullptr, false).is_discarded());
}

TEST_F(FaultInjectionTest, ANotJsonFaultAnswersOkWithABodyThatDoesNotParse)
{
    backend->SetFault("GetTime", {.kind = FaultKind::NotJson});

    const httplib::Result result = GetTime();

    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(result->body, nullptr, false).is_discarded());
}

TEST_F(FaultInjectionTest, ADroppedConnectionAnswersNothing)
{
    backend->SetFault("GetTime", {.kind = FaultKind::DropConnection});

    const httplib::Result result = GetTime();

    EXPECT_FALSE(result);
}

TEST_F(FaultInjectionTest, ADelayedCallIsAnsweredAfterTheDelay)
{
    backend->SetFault("GetTime", {.kind = FaultKind::Delay, .delay = std::chrono::milliseconds{300}});

    const httplib::Result late = GetTime(std::chrono::milliseconds{50});
    const httplib::Result patient = GetTime();

    EXPECT_FALSE(late);
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->status, 200);
}

TEST_F(FaultInjectionTest, AHungCallGoesOnWhenTheFaultIsCleared)
{
    backend->SetFault("GetTime", {.kind = FaultKind::Hang, .times = 1});
    auto pending = std::async(std::launch::async, [this] { return GetTime(); });

    ASSERT_TRUE(AwaitRequest(2));
    // Time for an answer that should not come.
    const bool answeredWhileHung =
        pending.wait_for(std::chrono::milliseconds{100}) == std::future_status::ready;
    backend->ClearFault("GetTime");
    const httplib::Result result = pending.get();

    EXPECT_FALSE(answeredWhileHung);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

TEST_F(FaultInjectionTest, StoppingReleasesAHungCall)
{
    backend->SetFault("GetTime", {.kind = FaultKind::Hang});
    auto pending = std::async(std::launch::async, [this] { return GetTime(); });
    ASSERT_TRUE(AwaitRequest(2));

    backend->Stop();

    EXPECT_FALSE(pending.get());
}

TEST(FaultInjectorTest, AHangTakenJustBeforeItsFaultIsClearedEndsAtOnce)
{
    // The request took its fault, and the test cleared it before the request began to wait.
    FaultInjector faults;
    faults.Set("GetTime", {.kind = FaultKind::Hang});
    const std::optional<TakenFault> taken = faults.Take("GetTime");
    ASSERT_TRUE(taken);
    faults.Clear("GetTime");
    auto hang = std::async(std::launch::async, [&] { return faults.Hang("GetTime", *taken); });

    const bool ended = hang.wait_for(std::chrono::seconds{20}) == std::future_status::ready;
    faults.Shutdown();

    EXPECT_TRUE(ended);
    EXPECT_TRUE(hang.get()) << "released by the change, not by the shutdown";
}

TEST_F(FaultInjectionTest, AFaultWithACountSwitchesOffAfterThatManyCalls)
{
    backend->SetFault("GetTime", {.kind = FaultKind::HttpStatus, .httpStatus = 500, .times = 2});

    const int first = GetTime()->status;
    const int second = GetTime()->status;
    const int third = GetTime()->status;

    EXPECT_EQ(first, 500);
    EXPECT_EQ(second, 500);
    EXPECT_EQ(third, 200);
}

TEST_F(FaultInjectionTest, AFaultForEveryOperationSparesOperationsWithTheirOwn)
{
    backend->SetFault("*", {.kind = FaultKind::HttpStatus, .httpStatus = 503});
    backend->SetFault("GetTime", {.kind = FaultKind::HttpStatus, .httpStatus = 500});

    const Answer other = PostAs(session, "/Client/GetTitleData", nlohmann::json::object());
    const int own = GetTime()->status;
    backend->ClearFaults();
    const int cleared = GetTime()->status;

    EXPECT_EQ(other.status, 503);
    EXPECT_EQ(own, 500);
    EXPECT_EQ(cleared, 200);
}

TEST_F(FaultInjectionTest, UploadsCanFailToo)
{
    const Answer begun =
        PostAs(session, "/File/InitiateFileUploads", {{"Entity", EntityOf(session)}, {"FileNames", {"f"}}});
    backend->SetFault("UploadFile", {.kind = FaultKind::HttpStatus, .httpStatus = 503});

    const Answer put = Put(begun.body["data"]["UploadDetails"][0]["UploadUrl"], "bytes");

    EXPECT_EQ(put.status, 503);
}

TEST_F(FaultInjectionTest, FaultsNamingNoServiceErrorAreRefused)
{
    EXPECT_THROW(backend->SetFault("GetTime", {.kind = FaultKind::ErrorCode, .errorName = "NoSuchError"}),
                 Runtime::ArgumentException);
    EXPECT_THROW(backend->SetFault("GetTime", {.kind = FaultKind::HttpStatus}), Runtime::ArgumentException);
}

} // namespace
} // namespace PlayFabLocal::Testing
