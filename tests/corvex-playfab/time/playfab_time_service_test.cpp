#include "corvex-playfab/time/playfab_time_service.h"
#include "corvex/core/corvex_exception.h"
#include "tests/corvex-playfab/playfab_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using PlayFabLocal::Fault;
using PlayFabLocal::FaultKind;
using Runtime::DateTimeOffset;
using Runtime::Task;
using Runtime::TimeSpan;

const DateTimeOffset NOON_UTC = DateTimeOffset::FromCivil(2024, 3, 1, 12);

class PlayFabTimeServiceTest : public Testing::PlayFabServiceFixture
{
protected:
    void ConfigureBackend(PlayFabLocal::LocalBackendOptions& options) override
    {
        options.clock = []
        {
            return std::chrono::system_clock::time_point(
                std::chrono::milliseconds(NOON_UTC.ToUnixTimeMilliseconds()));
        };
    }

    void SetUp() override
    {
        PlayFabServiceFixture::SetUp();
        _host->SetRealtimeSinceStartup(100);
    }

    std::shared_ptr<PlayFabTimeService> _time =
        std::make_shared<PlayFabTimeService>(nullptr, _logs.factory, _client);
    Testing::ScopedTimeZone _zone{"<+02>-2"};
};

TEST_F(PlayFabTimeServiceTest, CallersDuringAQueryShareItsRequestAndTheFirstCallersForm)
{
    Backend().SetFault("GetTime", {.kind = FaultKind::Hang});
    const Task<DateTimeOffset> first = _time->GetUtcTimeAsync(false);
    ASSERT_TRUE(Runtime::PumpUntil([&] { return RequestsTo("/Client/GetTime") == 1; }));
    const Task<DateTimeOffset> second = _time->GetUtcTimeAsync(false);
    const Task<DateTimeOffset> local = _time->GetTimeAsync(false);
    EXPECT_FALSE(first.IsCompleted());

    Backend().ClearFaults();
    Await(first);
    Await(second);
    Await(local);

    EXPECT_EQ(first.Result(), NOON_UTC);
    EXPECT_EQ(second.Result(), NOON_UTC);
    EXPECT_EQ(local.Result(), NOON_UTC);
    EXPECT_EQ(local.Result().Offset(), TimeSpan::Zero());
    EXPECT_EQ(RequestsTo("/Client/GetTime"), 1);
    EXPECT_EQ(_logs.Count(Logging::LogType::Log, "Received server time: 2024-03-01T14:00:00+02:00"), 1);
}

TEST_F(PlayFabTimeServiceTest, BetweenReadingsTheTimeFollowsTheRealTimeClockWithoutARequest)
{
    const Task<DateTimeOffset> reading = _time->GetUtcTimeAsync(false);
    Await(reading);
    _host->SetRealtimeSinceStartup(110);

    const Task<DateTimeOffset> local = _time->GetTimeAsync(true);
    const Task<DateTimeOffset> utc = _time->GetUtcTimeAsync();

    ASSERT_TRUE(local.IsCompleted());
    ASSERT_TRUE(utc.IsCompleted());
    EXPECT_EQ(local.Result(), NOON_UTC + TimeSpan::FromSeconds(10));
    EXPECT_EQ(local.Result().Offset(), TimeSpan::FromHours(2));
    EXPECT_EQ(local.Result().Hour(), 14);
    EXPECT_EQ(local.Result().Second(), 10);
    EXPECT_EQ(utc.Result().ToIso8601(), "2024-03-01T12:00:10Z");
    EXPECT_EQ(RequestsTo("/Client/GetTime"), 1);

    _host->SetRealtimeSinceStartup(99.5);
    EXPECT_EQ(_time->GetUtcTimeAsync().Result(), NOON_UTC - TimeSpan::FromSeconds(0.5));
}

TEST_F(PlayFabTimeServiceTest, WithoutAReadingEvenAPredictedTimeAsksTheServer)
{
    const Task<DateTimeOffset> local = _time->GetTimeAsync(true);

    Await(local);

    EXPECT_EQ(local.Result(), NOON_UTC);
    EXPECT_EQ(local.Result().Offset(), TimeSpan::FromHours(2));
    EXPECT_EQ(RequestsTo("/Client/GetTime"), 1);
}

TEST_F(PlayFabTimeServiceTest, AskingTheServerNeedsALoginButAPredictionDoesNot)
{
    const auto loggedOut =
        std::make_shared<PlayFabTimeService>(nullptr, _logs.factory, std::make_shared<BackendClient>());
    const auto error =
        ThrownBy<Runtime::InvalidOperationException>([&] { loggedOut->GetUtcTimeAsync(false); });
    EXPECT_EQ(error.Message(), "PlayFab client is not logged in.");

    Await(_time->GetUtcTimeAsync(false));
    _client->ForgetAllCredentials();

    EXPECT_EQ(_time->GetUtcTimeAsync(true).Result(), NOON_UTC);
    EXPECT_THROW(_time->GetUtcTimeAsync(false), Runtime::InvalidOperationException);
    EXPECT_EQ(RequestsTo("/Client/GetTime"), 1);
}

TEST_F(PlayFabTimeServiceTest, AFailedQueryCarriesTheNumericCodeAndTheNextCallAsksAgain)
{
    Backend().SetFault("GetTime",
                       {.kind = FaultKind::ErrorCode, .errorName = "ServiceUnavailable", .times = 1});

    const Task<DateTimeOffset> failed = _time->GetUtcTimeAsync(false);
    const auto error = FailureOf<CorvexException>(failed);
    const Task<DateTimeOffset> next = _time->GetUtcTimeAsync(true);
    Await(next);

    EXPECT_EQ(error.Message(), "Failed to get current time from server. (1123)");
    EXPECT_EQ(_logs.Count(Logging::LogType::Error, "/Client/GetTime: ServiceUnavailable (1123)"), 1);
    EXPECT_EQ(next.Result(), NOON_UTC);
    EXPECT_EQ(RequestsTo("/Client/GetTime"), 2);
}

TEST_F(PlayFabTimeServiceTest, ACallerAfterTheFirstCallerCancelledStartsAQueryOfItsOwn)
{
    Backend().SetFault("GetTime", {.kind = FaultKind::Hang});
    Runtime::CancellationTokenSource cancellation;
    const Task<DateTimeOffset> cancelled = _time->GetUtcTimeAsync(false, cancellation.Token());
    const Task<DateTimeOffset> sharing = _time->GetUtcTimeAsync(false);
    ASSERT_TRUE(Runtime::PumpUntil([&] { return RequestsTo("/Client/GetTime") == 1; }));

    cancellation.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(sharing.IsCanceled());
    const Task<DateTimeOffset> later = _time->GetUtcTimeAsync(false);
    ASSERT_TRUE(Runtime::PumpUntil([&] { return RequestsTo("/Client/GetTime") == 2; }));
    Backend().ClearFaults();
    Await(later);

    EXPECT_EQ(later.Result(), NOON_UTC);
    EXPECT_FALSE(later.IsCanceled());
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
