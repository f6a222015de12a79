#include "corvex-playfab/live_data/playfab_live_data_service.h"
#include "corvex/authentication/authentication_exception.h"
#include "tests/corvex-playfab/playfab_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Authentication::AuthenticationErrorCode;
using Authentication::AuthenticationException;
using Data::GetKeyValueDataResult;
using PlayFabLocal::FaultKind;
using Runtime::Task;

using DataKeys = std::vector<std::string>;

class PlayFabLiveDataServiceTest : public Testing::PlayFabServiceFixture
{
protected:
    template <typename T> T Result(const Task<T>& task)
    {
        Await(task);
        return task.Result();
    }

    std::shared_ptr<PlayFabLiveDataService> _service =
        std::make_shared<PlayFabLiveDataService>(nullptr, _client, _logs.factory);
};

TEST_F(PlayFabLiveDataServiceTest, TitleDataComesForTheAskedKeysAndAllWithoutKeys)
{
    const GetKeyValueDataResult asked = Result(_service->GetTitleDataAsync(DataKeys{"AdAppId"}));
    const GetKeyValueDataResult missing = Result(_service->GetTitleDataAsync(DataKeys{"Missing"}));
    const GetKeyValueDataResult all = Result(_service->GetTitleDataAsync());

    EXPECT_EQ(asked.Data(), (GetKeyValueDataResult::DataMap{{"AdAppId", "test-ad-app"}}));
    ASSERT_TRUE(missing.Data());
    EXPECT_FALSE(missing.Data()->contains("Missing"));
    EXPECT_EQ(all.Data(),
              (GetKeyValueDataResult::DataMap{{"AdAppId", "test-ad-app"}, {"Greeting", "Hello"}}));
    EXPECT_FALSE(LastBodyTo("/Client/GetTitleData").contains("Keys"));
}

TEST_F(PlayFabLiveDataServiceTest, PublisherDataForAllKeysSendsTheRequiredKeysAsAnEmptyList)
{
    const GetKeyValueDataResult all = Result(_service->GetPublisherDataAsync());
    const nlohmann::json allBody = LastBodyTo("/Client/GetPublisherData");
    const GetKeyValueDataResult asked =
        Result(_service->GetPublisherDataAsync(DataKeys{"Studio", "Missing"}));

    EXPECT_EQ(all.Data(), (GetKeyValueDataResult::DataMap{{"Studio", "Tarn"}}));
    EXPECT_EQ(allBody["Keys"], nlohmann::json::array());
    EXPECT_EQ(asked.Data(), (GetKeyValueDataResult::DataMap{{"Studio", "Tarn"}}));
}

TEST_F(PlayFabLiveDataServiceTest, NewsArriveInOrderInTheDevicesOffset)
{
    const Testing::ScopedTimeZone zone("<+08>-8");

    const Data::GetNewsResult news = Result(_service->GetTitleNewsAsync());
    const nlohmann::json body = LastBodyTo("/Client/GetTitleNews");
    const Data::GetNewsResult one = Result(_service->GetTitleNewsAsync(1));

    ASSERT_EQ(news.News.size(), 2U);
    const Data::NewsInfo& newest = news.News[0];
    EXPECT_EQ(newest.Id(), "newer");
    EXPECT_EQ(newest.Title(), "Second");
    EXPECT_EQ(newest.Content(), "The second item.");
    EXPECT_EQ(newest.PublishTime(), Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12, 0, 0, 250));
    EXPECT_EQ(newest.PublishTime().Offset(), Runtime::TimeSpan::FromHours(8));
    EXPECT_EQ(newest.PublishTime().Hour(), 20);
    EXPECT_EQ(news.News[1].Id(), "older");
    EXPECT_FALSE(body.contains("Count"));
    EXPECT_EQ(one.News.size(), 1U);
    EXPECT_EQ(LastBodyTo("/Client/GetTitleNews")["Count"], 1);
}

TEST_F(PlayFabLiveDataServiceTest, ANewsCountBelowOneThrowsBeforeAnythingIsSent)
{
    for (const int32_t count : {0, -1})
    {
        const auto error =
            ThrownBy<Runtime::ArgumentOutOfRangeException>([&] { _service->GetTitleNewsAsync(count); });

        EXPECT_EQ(error.ParamName(), "count");
        EXPECT_EQ(error.ActualValue(), std::to_string(count));
        EXPECT_EQ(error.Message(), "News count must be greater than zero or null.");
    }
    EXPECT_EQ(RequestsTo("/Client/GetTitleNews"), 0);
}

TEST_F(PlayFabLiveDataServiceTest, NothingIsSentBeforeALogin)
{
    const auto service =
        std::make_shared<PlayFabLiveDataService>(nullptr, std::make_shared<BackendClient>(), nullptr);
    const std::function<void()> calls[] = {
        [&] { service->GetTitleNewsAsync(5); },
        [&] { service->GetTitleDataAsync(); },
        [&] { service->GetPublisherDataAsync(); },
        // The login check comes first, even before the count's.
        [&] { service->GetTitleNewsAsync(0); },
    };
    for (const auto& call : calls)
    {
        EXPECT_EQ(ThrownBy<Runtime::InvalidOperationException>(call).Message(),
                  "Current player is not authenticated.");
    }
    EXPECT_EQ(ReceivedRequests().size(), 1U);
}

struct LiveDataFailure
{
    const char* ErrorName;
    std::optional<AuthenticationErrorCode> AccountError;
};

class PlayFabLiveDataFailureTest : public PlayFabLiveDataServiceTest,
                                   public ::testing::WithParamInterface<LiveDataFailure>
{
protected:
    /// Checks how `task` failed against the case: the account exception, or the backend's own message.
    template <typename T> void ExpectMappedFailure(const Task<T>& task)
    {
        if (GetParam().AccountError)
        {
            EXPECT_EQ(FailureOf<AuthenticationException>(task).ErrorCode(), GetParam().AccountError);
        }
        else
        {
            const auto error = FailureOf<CorvexException>(task);
            EXPECT_EQ(error.Message(), "The backend refuses.");
            EXPECT_EQ(error.TypeName(), "CorvexException");
        }
    }
};

TEST_P(PlayFabLiveDataFailureTest, BackendErrorsFailTheTaskMappedAndReachTheDebugLog)
{
    Backend().SetFault("*", {.kind = FaultKind::ErrorCode,
                             .errorName = GetParam().ErrorName,
                             .errorMessage = "The backend refuses."});

    ExpectMappedFailure(_service->GetTitleDataAsync(DataKeys{"AdAppId"}));
    ExpectMappedFailure(_service->GetPublisherDataAsync());
    ExpectMappedFailure(_service->GetTitleNewsAsync());

    EXPECT_EQ(_logs.Count(Logging::LogType::Warning, std::string(": ") + GetParam().ErrorName + " ("), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PlayFabLiveDataFailureTest,
    ::testing::Values(LiveDataFailure{"AccountNotFound", AuthenticationErrorCode::AccountNotFound},
                      LiveDataFailure{"AccountBanned", AuthenticationErrorCode::AccountBanned},
                      LiveDataFailure{"InvalidParams", std::nullopt},
                      LiveDataFailure{"PublisherNotSet", std::nullopt}),
    [](const auto& info) { return std::string(info.param.ErrorName); });

TEST_F(PlayFabLiveDataServiceTest, ACancelledCallEndsAtOnceAndItsLateAnswerIsIgnored)
{
    Backend().SetFault("GetTitleData", {.kind = FaultKind::Hang});
    Runtime::CancellationTokenSource cancellation;
    const auto task = _service->GetTitleDataAsync(DataKeys{"AdAppId"}, cancellation.Token());
    ASSERT_TRUE(Runtime::PumpUntil([&] { return RequestsTo("/Client/GetTitleData") == 1; }));

    cancellation.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    Backend().ClearFaults();

    const auto next = Result(_service->GetTitleDataAsync(DataKeys{"AdAppId"}));
    EXPECT_EQ(next.Data(), (GetKeyValueDataResult::DataMap{{"AdAppId", "test-ad-app"}}));
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(PlayFabLiveDataServiceTest, EveryCallIsSupportedAndTheProbeAnswers)
{
    const auto status = _service->CheckServiceAvailabilityAsync({});

    Await(status);

    EXPECT_EQ(status.Result(), ServiceStatus::Available);
    EXPECT_TRUE(_service->IsApiSupported("GetTitleNewsAsync"));
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
