#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/time/http_date_time.h"
#include "corvex/time/http_request_exception.h"
#include "corvex/time/time_extensions.h"
#include "foundation/low_level/player_loop_host.h"
#include "foundation/low_level/standalone_player_loop_host.h"
#include "runtime/frame_loop_phases.h"
#include "runtime/main_thread_dispatcher.h"
#include "settings/settings_assets.h"
#include "tests/corvex/support/fake_engine_host.h"
#include "tests/corvex/support/recording_logger_factory.h"
#include "tests/corvex/time/time_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace Dunmarrow::Corvex
{
namespace
{

using namespace std::chrono_literals;
using Runtime::DateTimeOffset;
using Runtime::Task;
using Runtime::TimeSpan;
using Testing::TimeServer;

const DateTimeOffset NOVEMBER_15 = DateTimeOffset::FromCivil(1994, 11, 15, 8, 12, 31);

TimeServer::Answer Dated(const char* date)
{
    return {.date = date};
}
TimeServer::Answer Failing()
{
    return {.status = 500};
}

class HttpDateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loopback must never go through a proxy that the machine may have configured.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        LowLevel::PlayerLoopHost::Set(host);
        for (auto& server : servers)
        {
            time->SourceUrls().push_back(server.Url());
        }
    }
    void TearDown() override { LowLevel::PlayerLoopHost::Set(nullptr); }

    /// Runs frames (and the dispatcher) until `task` completes; false after `timeout`.
    template <typename T> bool RunFrames(const Task<T>& task, std::chrono::milliseconds timeout = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        {
            host->RunFrame();
            Runtime::MainThreadDispatcher::Instance().Pump();
            std::this_thread::sleep_for(1ms);
        }
        return task.IsCompleted();
    }

    DateTimeOffset Query()
    {
        const Task<DateTimeOffset> task = time->GetUtcTimeAsync(false);
        EXPECT_TRUE(RunFrames(task));
        return task.Result();
    }

    /// `answer`, held back until every source has had a request: the query it settles then counts every
    /// request of its first wave, the ones its answer cut short included.
    TimeServer::Answer OnceAllAsked(TimeServer::Answer answer = {})
    {
        answer.holdUntil = [this]
        {
            return std::all_of(servers.begin(), servers.end(),
                               [](const TimeServer& server) { return server.requests > 0; });
        };
        return answer;
    }

    std::array<int, 3> Requests() const
    {
        return {servers[0].requests.load(), servers[1].requests.load(), servers[2].requests.load()};
    }

    std::shared_ptr<LowLevel::StandalonePlayerLoopHost> host =
        std::make_shared<LowLevel::StandalonePlayerLoopHost>();
    Testing::RecordingLoggerFactory logs;
    std::array<TimeServer, 3> servers;
    std::shared_ptr<HttpDateTime> time = std::make_shared<HttpDateTime>(logs.factory);
};

TEST_F(HttpDateTimeTest, FirstWaveAsksEverySourceAndTakesTheFirstUsableAnswerInOrder)
{
    servers[0].Set(Failing());
    servers[1].Set(OnceAllAsked(Dated("Tue, 15 Nov 1994 08:12:31 GMT")));
    servers[2].Set(Dated("Wed, 16 Nov 1994 08:12:31 GMT"));
    EXPECT_EQ(Query(), NOVEMBER_15);
    EXPECT_EQ(Requests(), (std::array{1, 1, 1}));
    EXPECT_EQ(logs.Count(Logging::LogType::Log,
                         "Dunmarrow.Corvex.HttpDateTime: Received server time 1994-11-15T08:12:31Z from " +
                             servers[1].Url()),
              1);
}

TEST_F(HttpDateTimeTest, LaterQueriesAskOnlyTheSourceThatAnswered)
{
    servers[0].Set(Failing());
    servers[1].Set(OnceAllAsked());
    Query();
    EXPECT_EQ(Query(), NOVEMBER_15);
    EXPECT_EQ(Requests(), (std::array{1, 2, 1}));
}

TEST_F(HttpDateTimeTest, TwoCallersAtOnceShareOneSetOfRequests)
{
    servers[0].Set(OnceAllAsked());
    const Task<DateTimeOffset> first = time->GetUtcTimeAsync(false);
    const Task<DateTimeOffset> second = time->GetUtcTimeAsync(false);
    ASSERT_TRUE(RunFrames(first));
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Requests(), (std::array{1, 1, 1})) << "the second caller added no request";
}

TEST_F(HttpDateTimeTest, PreferredSourceThatStopsAnsweringIsReplacedByTheRetryWave)
{
    servers[0].Set(Failing());
    servers[1].Set(OnceAllAsked());
    servers[2].Set(Dated("Wed, 16 Nov 1994 08:12:31 GMT"));
    Query();
    servers[1].Set(Failing());
    EXPECT_EQ(Query(), NOVEMBER_15 + TimeSpan::FromDays(1));
    // Second query: one request to the preferred source, then the retry wave to all three.
    EXPECT_EQ(Requests(), (std::array{2, 3, 2}));
    Query();
    EXPECT_EQ(Requests(), (std::array{2, 3, 3}))
        << "the source that answered the retry wave is preferred now";
}

TEST_F(HttpDateTimeTest, EverySourceFailingTwiceFailsTheQueryAndKeepsThePrediction)
{
    servers[0].Set(OnceAllAsked());
    Query();
    for (auto& server : servers)
    {
        server.Set(Failing());
    }
    host->SetRealtimeSinceStartup(10);
    const Task<DateTimeOffset> failing = time->GetUtcTimeAsync(false);
    ASSERT_TRUE(RunFrames(failing));
    try
    {
        failing.Result();
        FAIL() << "expected HttpRequestException";
    }
    catch (const HttpRequestException& error)
    {
        EXPECT_EQ(error.Message(), "Failed to get time from all sources.");
    }
    // One request to the preferred first source, then the retry wave to all three.
    EXPECT_EQ(Requests(), (std::array{3, 2, 2}));
    EXPECT_TRUE(time->GetUtcTimeAsync().IsCompletedSuccessfully());
}

struct BadSourceCase
{
    const char* name;
    TimeServer::Answer answer;
};

class HttpDateTimeBadSourceTest : public HttpDateTimeTest, public ::testing::WithParamInterface<BadSourceCase>
{
};

TEST_P(HttpDateTimeBadSourceTest, CountsAsAFailedSourceEvenWhenTheRequestSucceeded)
{
    servers[0].Set(GetParam().answer);
    servers[1].Set(Dated("Wed, 16 Nov 1994 08:12:31 GMT"));
    EXPECT_EQ(Query(), NOVEMBER_15 + TimeSpan::FromDays(1));
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpDateTimeBadSourceTest,
                         ::testing::Values(BadSourceCase{"NoDateHeader", {.sendDate = false}},
                                           BadSourceCase{"EmptyDateHeader", {.date = ""}},
                                           BadSourceCase{"MalformedDateHeader",
                                                         {.date = "yesterday at noon"}},
                                           BadSourceCase{"ServerError", {.status = 503}},
                                           BadSourceCase{"NotFound", {.status = 404}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpDateTimeTest, RefusedConnectionCountsAsAFailedSource)
{
    servers[0].Stop();
    EXPECT_EQ(Query(), NOVEMBER_15);
}

TEST_F(HttpDateTimeTest, PredictionAddsTheRealTimeElapsedSinceTheAnswerWithoutAsking)
{
    host->SetRealtimeSinceStartup(50);
    servers[0].Set(OnceAllAsked());
    Query();
    host->SetRealtimeSinceStartup(150);
    const Task<DateTimeOffset> predicted = time->GetUtcTimeAsync();
    ASSERT_TRUE(predicted.IsCompleted());
    EXPECT_EQ(predicted.Result(), NOVEMBER_15 + TimeSpan::FromSeconds(100));
    // Only the answering source is sure to have counted the first wave: the others' requests are dropped
    // once it answers, sometimes before they arrive. A query would have gone to it, the preferred source.
    EXPECT_EQ(servers[0].requests, 1);
}

TEST_F(HttpDateTimeTest, LocalTimeIsTheSameInstantInTheDevicesZone)
{
    const Task<DateTimeOffset> local = time->GetTimeAsync(false);
    ASSERT_TRUE(RunFrames(local));
    EXPECT_EQ(local.Result(), NOVEMBER_15);
    EXPECT_EQ(local.Result().Offset(), NOVEMBER_15.ToLocalTime().Offset());
}

TEST_F(HttpDateTimeTest, TimeoutIsRoundedUpToWholeSeconds)
{
    // 1.01 s becomes 2 s, so an answer after 1.1 s arrives in the first wave (with most of a second to
    // spare on a busy machine); rounding to the nearest second or down would have timed out and sent a
    // retry wave.
    time->SourceUrls() = {servers[0].Url()};
    time->SetTimeout(TimeSpan::FromSeconds(1.01));
    servers[0].Set({.delay = 1100ms});
    EXPECT_EQ(Query(), NOVEMBER_15);
    EXPECT_EQ(servers[0].requests, 1);
}

TEST_F(HttpDateTimeTest, TimeoutMustBePositive)
{
    for (const TimeSpan bad : {TimeSpan::Zero(), TimeSpan::FromSeconds(-1)})
    {
        try
        {
            time->SetTimeout(bad);
            FAIL() << "expected ArgumentOutOfRangeException";
        }
        catch (const Runtime::ArgumentOutOfRangeException& error)
        {
            EXPECT_EQ(error.ParamName(), "value");
        }
    }
    EXPECT_EQ(time->Timeout(), TimeSpan::FromSeconds(10));
}

TEST_F(HttpDateTimeTest, NoSourcesFailsAtOnce)
{
    time->SourceUrls().clear();
    const Task<DateTimeOffset> task = time->GetUtcTimeAsync(false);
    ASSERT_TRUE(task.IsFaulted());
    try
    {
        task.Result();
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "No source URLs are set.");
    }
}

TEST_F(HttpDateTimeTest, FirstCallersCancellationCancelsTheSharedQueryAndTheNextOneStartsAfresh)
{
    for (auto& server : servers)
    {
        server.Set({.delay = 3000ms});
    }
    Runtime::CancellationTokenSource cancellation;
    const Task<DateTimeOffset> first = time->GetUtcTimeAsync(false, cancellation.Token());
    const Task<DateTimeOffset> second = time->GetUtcTimeAsync(false);
    cancellation.Cancel();
    // Well before the delayed answers: a query that went on would end with a time, not cancelled.
    ASSERT_TRUE(RunFrames(second));
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_TRUE(second.IsCanceled());

    for (auto& server : servers)
    {
        server.Set({});
    }
    EXPECT_EQ(Query(), NOVEMBER_15);
}

TEST_F(HttpDateTimeTest, FrameStepIsRegisteredOnceLastInTheUpdatePhase)
{
    Query();
    const auto other = std::make_shared<HttpDateTime>(nullptr);
    other->SourceUrls() = {servers[1].Url()};
    const Task<DateTimeOffset> task = other->GetUtcTimeAsync(false);
    ASSERT_TRUE(RunFrames(task));
    const auto tree = host->GetCurrentPlayerLoop();
    const auto& update = tree.children[4];
    ASSERT_EQ(update.type, std::type_index(typeid(Runtime::FrameLoopPhases::Update)));
    ASSERT_EQ(update.children.size(), 1u);
    EXPECT_EQ(update.children.back().type, std::type_index(typeid(HttpTimeSystem)));
}

class NoUpdatePhaseHost final : public LowLevel::StandalonePlayerLoopHost
{
public:
    NoUpdatePhaseHost() { SetPlayerLoop({}); }
    void LogError(std::string_view message) override { errors.emplace_back(message); }
    std::vector<std::string> errors;
};

TEST_F(HttpDateTimeTest, MissingUpdatePhaseIsReported)
{
    const auto bare = std::make_shared<NoUpdatePhaseHost>();
    LowLevel::PlayerLoopHost::Set(bare);
    Runtime::CancellationTokenSource cancellation;
    const Task<DateTimeOffset> task = time->GetUtcTimeAsync(false, cancellation.Token());
    EXPECT_EQ(bare->errors, std::vector<std::string>{"Failed to register HttpTimeSystem"});
    EXPECT_FALSE(task.IsCompleted());

    // With a frame loop that has the phase, the next query's step settles the stranded one too.
    LowLevel::PlayerLoopHost::Set(host);
    cancellation.Cancel();
    const auto other = std::make_shared<HttpDateTime>(nullptr);
    other->SourceUrls() = {servers[0].Url()};
    ASSERT_TRUE(RunFrames(other->GetUtcTimeAsync(false)));
    EXPECT_TRUE(task.IsCanceled());
}

TEST(HttpTimeRegistrationTest, UseHttpTimeRegistersTheNetworkClockWithTheGivenSources)
{
    Testing::ScopedEngineHost engine;
    Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    DefaultCorvexBuilder builder;
    UsePlatform(builder, RuntimePlatform::LinuxPlayer);
    UseHttpTime(builder, {"http://127.0.0.1:1/", "http://127.0.0.1:2/"});
    TryUseDefaultServices(builder);
    const auto time = std::dynamic_pointer_cast<HttpDateTime>(GetService<ICorvexTime>(*builder.Build()));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->SourceUrls(), (std::vector<std::string>{"http://127.0.0.1:1/", "http://127.0.0.1:2/"}));
}

} // namespace
} // namespace Dunmarrow::Corvex
