#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

TEST_F(BackendTest, PlacementsOfAnAppComeWithTheViewsLeft)
{
    const Session session = Login("player");

    const Answer all = PostAs(session, "/Client/GetAdPlacements", {{"AppId", "test-ads"}});
    const Answer named = PostAs(session, "/Client/GetAdPlacements",
                                {{"AppId", "test-ads"}, {"Identifier", {{"Name", "Upgrade"}}}});
    const Answer unknownApp = PostAs(session, "/Client/GetAdPlacements", {{"AppId", "nobody"}});

    const auto& placements = all.body["data"]["AdPlacements"];
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0], (nlohmann::json{{"PlacementId", "p-gacha"},
                                             {"PlacementName", "Gacha"},
                                             {"RewardId", "r-gacha"},
                                             {"RewardName", "Free summon"},
                                             {"PlacementViewsRemaining", 2},
                                             {"PlacementViewsResetMinutes", 60.0}}));
    EXPECT_FALSE(placements[1].contains("PlacementViewsRemaining"));
    ASSERT_EQ(named.body["data"]["AdPlacements"].size(), 1u);
    EXPECT_EQ(named.body["data"]["AdPlacements"][0]["PlacementId"], "p-upgrade");
    EXPECT_EQ(unknownApp.body["data"]["AdPlacements"], nlohmann::json::array());
}

TEST_F(BackendTest, RewardsUseUpThePlacementsViewsUntilThePeriodEnds)
{
    const Session session = Login("player");
    const nlohmann::json reward{{"PlacementId", "p-gacha"}, {"RewardId", "r-gacha"}};

    const Answer first = PostAs(session, "/Client/RewardAdActivity", reward);
    clock.Advance(std::chrono::minutes{15});
    const Answer second = PostAs(session, "/Client/RewardAdActivity", reward);
    const Answer exhausted = PostAs(session, "/Client/RewardAdActivity", reward);
    clock.Advance(std::chrono::minutes{45});
    const Answer renewed = PostAs(session, "/Client/RewardAdActivity", reward);

    EXPECT_EQ(first.body["data"]["PlacementViewsRemaining"], 1);
    EXPECT_EQ(second.body["data"]["PlacementViewsRemaining"], 0);
    EXPECT_EQ(second.body["data"]["PlacementViewsResetMinutes"], 45.0);
    EXPECT_EQ(exhausted.body["error"], "AllAdPlacementViewsAlreadyConsumed");
    EXPECT_EQ(exhausted.body["errorCode"], 1269);
    EXPECT_EQ(renewed.body["data"]["PlacementViewsRemaining"], 1);
}

TEST_F(BackendTest, ReportedAdActivityIsKeptInOrder)
{
    const Session session = Login("player");

    PostAs(session, "/Client/ReportAdActivity",
           {{"PlacementId", "p-upgrade"}, {"RewardId", "r-upgrade"}, {"Activity", "Start"}});
    PostAs(session, "/Client/RewardAdActivity", {{"PlacementId", "p-upgrade"}, {"RewardId", "r-upgrade"}});
    PostAs(session, "/Client/ReportAdActivity",
           {{"PlacementId", "p-upgrade"}, {"RewardId", "r-upgrade"}, {"Activity", "End"}});

    std::vector<std::string> steps;
    for (const auto& activity : backend->AdActivities())
    {
        EXPECT_EQ(activity.playFabId, session.playFabId);
        EXPECT_EQ(activity.placementId, "p-upgrade");
        steps.push_back(activity.activity);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Start", "Reward", "End"}));
}

TEST_F(BackendTest, AdActivityNeedsAPlacementAndItsOwnReward)
{
    const Session session = Login("player");

    const Answer answer =
        PostAs(session, "/Client/ReportAdActivity",
               {{"PlacementId", "p-gacha"}, {"RewardId", "r-upgrade"}, {"Activity", "Start"}});

    EXPECT_EQ(answer.body["error"], "InvalidAdPlacementAndReward");
    EXPECT_EQ(answer.body["errorCode"], 1268);
    EXPECT_TRUE(backend->AdActivities().empty());
}

} // namespace
} // namespace PlayFabLocal::Testing
