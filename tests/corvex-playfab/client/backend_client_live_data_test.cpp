#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

class BackendClientLiveDataTest : public Testing::LocalBackendTest
{
protected:
    void SetUp() override
    {
        LocalBackendTest::SetUp();
        LogIn(_client);
    }

    BackendClient _client;
};

TEST_F(BackendClientLiveDataTest, TitleDataComesForTheAskedKeysOrAll)
{
    const auto asked =
        Succeed<GetTitleData>(_client, {.Keys = std::vector<std::string>{"AdAppId", "Missing"}});
    const auto all = Succeed<GetTitleData>(_client, {});

    EXPECT_EQ(asked.Data, (JsonMap<std::string>{{"AdAppId", "test-ad-app"}}));
    ASSERT_TRUE(all.Data);
    EXPECT_EQ(all.Data->size(), 2U);
    ASSERT_TRUE(all.Data->contains("Greeting"));
    EXPECT_EQ(all.Data->find("Greeting")->second, "Hello");
    EXPECT_FALSE(ReceivedRequests().back()["body"].contains("Keys"));
}

TEST_F(BackendClientLiveDataTest, PublisherDataComesForTheAskedKeys)
{
    const auto data = Succeed<GetPublisherData>(_client, {.Keys = {"Studio"}});

    EXPECT_EQ(data.Data, (JsonMap<std::string>{{"Studio", "Tarn"}}));
}

TEST_F(BackendClientLiveDataTest, NewsArriveNewestFirstWithUtcTimes)
{
    const auto news = Succeed<GetTitleNews>(_client, {.Count = 5});
    const auto one = Succeed<GetTitleNews>(_client, {.Count = 1});

    ASSERT_TRUE(news.News);
    ASSERT_EQ(news.News->size(), 2U);
    const TitleNewsItem& newest = news.News->front();
    EXPECT_EQ(newest.NewsId, "newer");
    EXPECT_EQ(newest.Title, "Second");
    EXPECT_EQ(newest.Body, "The second item.");
    EXPECT_EQ(newest.Timestamp, Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12, 0, 0, 250));
    EXPECT_EQ(one.News.value_or(std::vector<TitleNewsItem>{}).size(), 1U);
}

TEST_F(BackendClientLiveDataTest, TimeIsTheBackendClockInUtc)
{
    const auto before = Runtime::DateTimeOffset::UtcNow();
    const auto time = Succeed<GetTime>(_client, {});

    EXPECT_EQ(time.Time.Offset(), Runtime::TimeSpan::Zero());
    EXPECT_LT((time.Time - before).TotalSeconds(), 5.0);
    EXPECT_GT((time.Time - before).TotalSeconds(), -5.0);
}

TEST_F(BackendClientLiveDataTest, PlacementsComeWithTheirRewardsAndViews)
{
    const auto all = Succeed<GetAdPlacements>(_client, {.AppId = "test-ad-app"});
    const auto named = Succeed<GetAdPlacements>(
        _client, {.AppId = "test-ad-app", .Identifier = NameIdentifier{.Name = "Gacha"}});

    ASSERT_TRUE(all.AdPlacements);
    ASSERT_EQ(all.AdPlacements->size(), 2U);
    ASSERT_TRUE(named.AdPlacements);
    ASSERT_EQ(named.AdPlacements->size(), 1U);
    const AdPlacementDetails& gacha = named.AdPlacements->front();
    EXPECT_EQ(gacha.PlacementId, "placement-gacha");
    EXPECT_EQ(gacha.PlacementName, "Gacha");
    EXPECT_EQ(gacha.RewardId, "reward-gacha");
    EXPECT_EQ(gacha.PlacementViewsRemaining, 3);
    EXPECT_NEAR(gacha.PlacementViewsResetMinutes.value_or(0), 90.0, 0.1);
    EXPECT_FALSE(all.AdPlacements->back().PlacementViewsRemaining);
}

TEST_F(BackendClientLiveDataTest, AdActivityTravelsByName)
{
    const std::string id = "placement-gacha";
    const std::string reward = "reward-gacha";
    for (AdActivity activity : {AdActivity::Start, AdActivity::End, AdActivity::Closed, AdActivity::Opened})
    {
        Succeed<ReportAdActivity>(_client, {.Activity = activity, .PlacementId = id, .RewardId = reward});
    }
    const auto rewarded = Succeed<RewardAdActivity>(_client, {.PlacementId = id, .RewardId = reward});
    const BackendError mismatch = Fail<ReportAdActivity>(
        _client, {.Activity = AdActivity::End, .PlacementId = id, .RewardId = "reward-upgrade"});

    std::vector<std::string> reported;
    for (const auto& activity : Backend().AdActivities())
    {
        reported.push_back(activity.activity);
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"Start", "End", "Closed", "Opened", "Reward"}));
    EXPECT_EQ(rewarded.PlacementName, "Gacha");
    EXPECT_EQ(rewarded.PlacementViewsRemaining, 2);
    EXPECT_EQ(mismatch.ErrorName, "InvalidAdPlacementAndReward");
}

TEST_F(BackendClientLiveDataTest, EventsKeepTheirBodyAndTheRequestTags)
{
    Json body = Json::object();
    body["level"] = 3;
    body["won"] = true;
    const auto player = Succeed<WritePlayerEvent>(
        _client, {.Body = JsonMap<Json>{{"level", 3}, {"won", true}}, .EventName = "battle_won"});
    const auto title = Succeed<WriteTitleEvent>(
        _client, {.EventName = "title_started",
                  .Timestamp = Runtime::DateTimeOffset::FromCivil(2024, 5, 6, 7, 8, 9, 10)});

    const auto events = Backend().Events();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].eventId, player.EventId);
    EXPECT_EQ(events[0].scope, "Player");
    EXPECT_EQ(events[0].body, nlohmann::json::parse(body.dump()));
    EXPECT_EQ(events[0].customTags, nlohmann::json(TAGS));
    EXPECT_EQ(events[1].eventId, title.EventId);
    EXPECT_EQ(events[1].scope, "Title");
    EXPECT_EQ(ReceivedRequests().back()["body"]["Timestamp"], "2024-05-06T07:08:09.0100000Z");
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
