#include "corvex/advertising/ad_placement_info.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "game/online/tarn_corvex_host.h"
#include "game/online/tarn_framework_host.h"
#include "runtime/date_time_offset.h"
#include "runtime/run_until.h"
#include "tests/game/backend_requests.h"
#include "tests/game/online/online_backend_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace OnlineTests
{
namespace
{

using ProjectTarn::Corvex::AdActivity;
using ProjectTarn::Corvex::AdPlacement;
using ProjectTarn::Corvex::TarnCorvexHost;
using FrameworkHost = TarnCorvexHost::FrameworkHost;
using GameTests::Operations;
using Strings = std::vector<std::string>;

nlohmann::json Placement(const std::string& id, const std::string& name)
{
    return {{"AppId", "tarn-local-ads"},
            {"PlacementId", id},
            {"PlacementName", name},
            {"RewardId", "reward-" + id},
            {"RewardName", "Reward of " + id}};
}

class TarnCorvexHostTest : public OnlineBackendTest
{
protected:
    using OnlineBackendTest::OnlineBackendTest;

    /// Starts the backend and a host, and waits for the host's start-up to end.
    void LogIn(const std::function<void(nlohmann::json& seed)>& editSeed = {})
    {
        StartBackend(editSeed);
        PlaceHost();
        ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
        ASSERT_EQ(loginOutcomes, std::vector<bool>{true});
    }

    /// The window loses focus and gains it again.
    void RegainFocus()
    {
        platform->Host().SetFocus(false);
        platform->Host().SetFocus(true);
    }

    /// Holds the process clock at `now` for the rest of the test.
    void HoldClock()
    {
        Runtime::DateTimeOffset::SetClock([this] { return now; });
    }

    Runtime::DateTimeOffset now = Runtime::DateTimeOffset::FromCivil(2025, 3, 1, 12, 0, 0);
};

TEST_F(TarnCorvexHostTest, PlacementsAreKeptByNameAndOtherNamesAreWarnedAbout)
{
    LogIn(
        [](nlohmann::json& seed)
        {
            seed["AdPlacements"] = {Placement("first-gacha", "Gacha"), Placement("upgrade", "Upgrade"),
                                    Placement("bonus", "Bonus"), Placement("second-gacha", "Gacha")};
        });

    const auto& placements = FrameworkHost::LoadedAdPlacements();
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements.at(AdPlacement::Gacha)->Id(), "second-gacha") << "a later placement replaces";
    EXPECT_EQ(placements.at(AdPlacement::Upgrade)->Id(), "upgrade");
    EXPECT_EQ(CountLines(Engine::LogType::Warning, "未知的广告位名称: Bonus"), 1);

    TarnCorvexHost::ReportAdActivity(AdPlacement::Gacha, AdActivity::Completed);
    TarnCorvexHost::ReportAdActivity(AdPlacement::DailyReward, AdActivity::Started);

    EXPECT_EQ(RequestsInFlight(), 1u) << "only the placement the backend listed is reported";
    EXPECT_EQ(CountLines(Engine::LogType::Warning, "未找到广告位信息: DailyReward"), 1);
    ASSERT_TRUE(RunUntil([this] { return !Backend().AdActivities().empty(); }));
    EXPECT_EQ(Backend().AdActivities().front().placementId, "second-gacha");
    EXPECT_EQ(Backend().AdActivities().front().activity, "End");
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TarnCorvexHostTest, ReportsAndEventsGoOutOnlyOnceTheLoginHasSucceeded)
{
    StartBackend();
    Backend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});
    PlaceHost();
    ASSERT_TRUE(RunUntil([this] { return !Calls().empty(); }));

    TarnCorvexHost::ReportAdActivity(AdPlacement::Gacha, AdActivity::Started);
    TarnCorvexHost::LogCustomEvent("level_won", {{"level", int64_t{3}}});

    EXPECT_EQ(RequestsInFlight(), 1u) << "the hanging login alone";
    EXPECT_FALSE(TarnCorvexHost::IsLoggedIn());
    EXPECT_EQ(TarnCorvexHost::PlayerId(), "");

    Backend().ClearFault("LoginWithCustomID");
    ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
    EXPECT_EQ(loginOutcomes, std::vector<bool>{true});
    EXPECT_TRUE(TarnCorvexHost::IsLoggedIn());
    EXPECT_EQ(TarnCorvexHost::PlayerId().size(), 16u) << TarnCorvexHost::PlayerId();
    TarnCorvexHost::ReportAdActivity(AdPlacement::Gacha, AdActivity::Started);
    TarnCorvexHost::LogCustomEvent("level_won", {{"level", int64_t{3}}, {"perfect", true}, {"hero", "Lich"}});
    ASSERT_TRUE(
        RunUntil([this] { return !Backend().AdActivities().empty() && !Backend().Events().empty(); }));

    EXPECT_EQ(Backend().AdActivities().size(), 1u);
    EXPECT_EQ(Backend().AdActivities().front().placementId, "placement-gacha");
    EXPECT_EQ(Backend().AdActivities().front().activity, "Start");
    ASSERT_EQ(Backend().Events().size(), 1u);
    const PlayFabLocal::RecordedEvent event = Backend().Events().front();
    EXPECT_EQ(event.eventName, "level_won");
    EXPECT_EQ(event.scope, "Player");
    EXPECT_EQ(event.playFabId, TarnCorvexHost::PlayerId());
    EXPECT_EQ(event.body, nlohmann::json::parse(R"({"level": 3, "perfect": true, "hero": "Lich"})"));
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TarnCorvexHostTest, FocusLogsInAgainOnlyTwoHoursAfterTheLastLogin)
{
    HoldClock();
    LogIn();
    ASSERT_EQ(FrameworkHost::LastLoginTime(), now);

    now = now + Runtime::TimeSpan::FromMinutes(119);
    RegainFocus();
    EXPECT_EQ(RequestsInFlight(), 0u) << "1 h 59 min after the login";

    now = now + Runtime::TimeSpan::FromMinutes(1);
    RegainFocus();
    EXPECT_EQ(RequestsInFlight(), 1u) << "2 h after the login";
    ASSERT_TRUE(RunUntil([this] { return FrameworkHost::LastLoginTime() == now; }));

    EXPECT_EQ(Operations(Calls()),
              (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements", "LoginWithCustomID"}));
    EXPECT_EQ(loginOutcomes, std::vector<bool>{true}) << "the rest of the start-up does not run again";
    now = now + Runtime::TimeSpan::FromHours(3);
    platform->Host().SetFocus(false);
    EXPECT_EQ(RequestsInFlight(), 0u) << "losing focus logs nobody in";
}

TEST_F(TarnCorvexHostTest, AFailedLoginIsNeverRetriedOnFocus)
{
    HoldClock();
    StartBackend();
    Backend().SetFault("LoginWithCustomID",
                       {.kind = PlayFabLocal::FaultKind::ErrorCode, .errorName = "AccountBanned"});
    PlaceHost();
    ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
    EXPECT_EQ(loginOutcomes, std::vector<bool>{false});

    now = now + Runtime::TimeSpan::FromHours(3);
    RegainFocus();

    EXPECT_EQ(RequestsInFlight(), 0u);
    EXPECT_EQ(Operations(Calls()), Strings{"LoginWithCustomID"}) << "nothing is asked after a failed login";
    EXPECT_FALSE(TarnCorvexHost::IsLoggedIn());
    EXPECT_FALSE(FrameworkHost::LastLoginTime().has_value());
    EXPECT_TRUE(FrameworkHost::LoadedAdPlacements().empty());
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TarnCorvexHostTest, ASecondHostOverTheSameFrameworkOnlyRecomputesTheDeveloperFlag)
{
    StartBackend();
    const std::string name = PlaceHost().Name();
    ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
    const std::string player = TarnCorvexHost::PlayerId();
    TarnCorvexHost::SetIsDevTestBuild(false);

    PlaceHost(name);
    platform->RunFrames(2);

    EXPECT_TRUE(TarnCorvexHost::IsDevTestBuild()) << "the development environment of the framework";
    EXPECT_EQ(RequestsInFlight(), 0u);
    EXPECT_EQ(Operations(Calls()), (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements"}));
    EXPECT_EQ(loginOutcomes, std::vector<bool>{true}) << "the second host raises nothing";
    EXPECT_EQ(TarnCorvexHost::PlayerId(), player);
    EXPECT_EQ(FrameworkHost::LoadedAdPlacements().size(), 8u);
}

TEST_F(TarnCorvexHostTest, AHostDestroyedWhileTheLoginWaitsRaisesNothingWhenItEnds)
{
    StartBackend();
    Backend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});
    TarnCorvexHost& host = PlaceHost();
    ASSERT_TRUE(RunUntil([this] { return !Calls().empty(); }));

    Engine::Destroy(host.GetSceneObject());
    platform->RunFrames(1);
    Backend().ClearFault("LoginWithCustomID");

    ASSERT_TRUE(RunUntil([] { return FrameworkHost::LoadedAdPlacements().size() == 8u; }));
    EXPECT_TRUE(TarnCorvexHost::IsLoggedIn()) << "the framework and its login live on";
    EXPECT_TRUE(loginOutcomes.empty());
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TarnCorvexHostTest, QuittingEndsTheWaitForALoginThatNeverAnswers)
{
    StartBackend();
    Backend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});
    PlaceHost();
    ASSERT_TRUE(RunUntil([this] { return !Calls().empty(); }));

    platform->Host().Shutdown();
    Backend().ClearFault("LoginWithCustomID");
    ASSERT_TRUE(Runtime::PumpUntil([] { return RequestsInFlight() == 0; }));

    EXPECT_TRUE(loginOutcomes.empty()) << "quitting is no failed login";
    EXPECT_FALSE(TarnCorvexHost::IsLoggedIn()) << "the late answer finds nobody waiting";
    EXPECT_EQ(Operations(Calls()), Strings{"LoginWithCustomID"});
    EXPECT_EQ(CountLines(Engine::LogType::Exception, ""), 0);
    EXPECT_TRUE(unobserved.empty());
}

class TarnCorvexHostInEditorTest : public TarnCorvexHostTest
{
protected:
    TarnCorvexHostInEditorTest()
        : TarnCorvexHostTest(Engine::ApplicationInfo{.developmentBuild = true, .isEditor = true})
    {
    }
};

TEST_F(TarnCorvexHostInEditorTest, TheEditorTagsItsRequestsAndReportsNoAdActivity)
{
    LogIn();

    TarnCorvexHost::ReportAdActivity(AdPlacement::Gacha, AdActivity::Started);
    TarnCorvexHost::ReportAdActivity(AdPlacement::Upgrade, AdActivity::Completed);

    EXPECT_EQ(RequestsInFlight(), 0u);
    EXPECT_EQ(FrameworkHost::LoadedAdPlacements().size(), 8u) << "the placements are loaded all the same";
    for (const auto& call : Calls())
    {
        EXPECT_EQ(GameTests::TagsOf(call).at("Platform"), "Editor") << call.dump();
    }
    platform->RunFrames(5);
    EXPECT_TRUE(Backend().AdActivities().empty());
}

} // namespace
} // namespace OnlineTests
