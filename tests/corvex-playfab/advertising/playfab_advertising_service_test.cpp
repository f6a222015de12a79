#include "corvex-playfab/advertising/playfab_advertising_service.h"
#include "corvex/authentication/authentication_exception.h"
#include "tests/corvex-playfab/playfab_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using PlayFabLocal::FaultKind;
using Runtime::TimeSpan;

const std::string AD_APP_ID = "test-ad-app";

class PlayFabAdvertisingServiceTest : public Testing::PlayFabServiceFixture
{
protected:
    Advertising::GetAdPlacementsResult Placements(const std::string& placementName = {})
    {
        const auto task = _service->GetAdPlacementsAsync(AD_APP_ID, placementName);
        Await(task);
        return task.Result();
    }

    void Report(const std::shared_ptr<const Advertising::AdPlacementInfo>& placement,
                Advertising::AdActivity activity)
    {
        const auto task = _service->ReportAdActivityAsync(placement, activity);
        Await(task);
        task.Result();
    }

    std::vector<std::string> ReportedActivities()
    {
        std::vector<std::string> activities;
        for (const auto& activity : Backend().AdActivities())
        {
            activities.push_back(activity.activity + " " + activity.placementId + " " + activity.rewardId);
        }
        return activities;
    }

    std::shared_ptr<PlayFabAdvertisingService> _service =
        std::make_shared<PlayFabAdvertisingService>(nullptr, _client, _logs.factory);
};

TEST_F(PlayFabAdvertisingServiceTest, PlacementsComeInOrderWithTheirViewsAndResetTimes)
{
    const Advertising::GetAdPlacementsResult all = Placements();
    const nlohmann::json allBody = LastBodyTo("/Client/GetAdPlacements");
    const Advertising::GetAdPlacementsResult gacha = Placements("Gacha");

    ASSERT_EQ(all.Placements.size(), 2U);
    const Advertising::AdPlacementInfo& first = *all.Placements[0];
    EXPECT_EQ(first.Id(), "placement-gacha");
    EXPECT_EQ(first.Name(), "Gacha");
    EXPECT_EQ(first.ViewsRemaining(), 3);
    EXPECT_EQ(first.ViewsResetTime(), TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30));
    const Advertising::AdPlacementInfo& unlimited = *all.Placements[1];
    EXPECT_EQ(unlimited.Name(), "Upgrade");
    EXPECT_EQ(unlimited.ViewsRemaining(), std::nullopt);
    EXPECT_EQ(unlimited.ViewsResetTime(), std::nullopt);
    EXPECT_EQ(allBody, (nlohmann::json{{"AppId", AD_APP_ID}, {"CustomTags", TAGS}}));
    ASSERT_EQ(gacha.Placements.size(), 1U);
    EXPECT_EQ(gacha.Placements[0]->Id(), "placement-gacha");
    EXPECT_EQ(LastBodyTo("/Client/GetAdPlacements")["Identifier"], (nlohmann::json{{"Name", "Gacha"}}));
}

TEST_F(PlayFabAdvertisingServiceTest, AnEmptyAppIdOrNoLoginThrowsBeforeAnythingIsSent)
{
    const auto appId = ThrownBy<Runtime::ArgumentException>([&] { _service->GetAdPlacementsAsync(""); });
    const auto loggedOut =
        std::make_shared<PlayFabAdvertisingService>(nullptr, std::make_shared<BackendClient>(), nullptr);
    const auto login =
        ThrownBy<Runtime::InvalidOperationException>([&] { loggedOut->GetAdPlacementsAsync(AD_APP_ID); });

    EXPECT_EQ(appId.ParamName(), "adAppId");
    EXPECT_EQ(appId.Message(), "Ad App ID cannot be null or empty.");
    EXPECT_EQ(login.Message(), "Current player is not authenticated.");
    EXPECT_EQ(RequestsTo("/Client/GetAdPlacements"), 0);
}

TEST_F(PlayFabAdvertisingServiceTest, ReportingNeedsAPlacementThatAnAnswerListed)
{
    const auto listedLater =
        std::make_shared<const Advertising::AdPlacementInfo>("placement-gacha", "Gacha", 3, std::nullopt);
    const auto withoutId =
        std::make_shared<const Advertising::AdPlacementInfo>("", "Gacha", std::nullopt, std::nullopt);

    const auto absent = ThrownBy<Runtime::ArgumentNullException>(
        [&] { _service->ReportAdActivityAsync(nullptr, Advertising::AdActivity::Completed); });
    const auto empty = ThrownBy<Runtime::ArgumentException>(
        [&] { _service->ReportAdActivityAsync(withoutId, Advertising::AdActivity::Completed); });
    const auto unseen = ThrownBy<Runtime::ArgumentException>(
        [&] { _service->ReportAdActivityAsync(listedLater, Advertising::AdActivity::Completed); });

    EXPECT_EQ(absent.ParamName(), "placement");
    EXPECT_EQ(empty.ParamName(), "placementId");
    EXPECT_EQ(empty.Message(), "Placement ID cannot be null or empty.");
    EXPECT_EQ(unseen.ParamName(), "placementId");
    EXPECT_EQ(unseen.Message(), "GetAdPlacementsAsync must be called before reporting ad activity.");
    EXPECT_EQ(ReceivedRequests().size(), 1U);

    Placements("Gacha");
    Report(listedLater, Advertising::AdActivity::Completed);

    EXPECT_EQ(ReportedActivities(), std::vector<std::string>{"End placement-gacha reward-gacha"});
}

TEST_F(PlayFabAdvertisingServiceTest, EachActivityTravelsAsItsBackendOperation)
{
    const auto placement = Placements().Placements[0];

    for (const Advertising::AdActivity activity :
         {Advertising::AdActivity::Started, Advertising::AdActivity::Displayed,
          Advertising::AdActivity::Skipped, Advertising::AdActivity::Completed,
          static_cast<Advertising::AdActivity>(7)})
    {
        Report(placement, activity);
    }

    EXPECT_EQ(
        ReportedActivities(),
        (std::vector<std::string>{"Start placement-gacha reward-gacha", "Reward placement-gacha reward-gacha",
                                  "Closed placement-gacha reward-gacha", "End placement-gacha reward-gacha",
                                  "Reward placement-gacha reward-gacha"}));
    EXPECT_EQ(RequestsTo("/Client/ReportAdActivity"), 3);
    EXPECT_EQ(RequestsTo("/Client/RewardAdActivity"), 2);
    EXPECT_EQ(_logs.Count(Logging::LogType::Log, "Ad activity for placement 'placement-gacha': Displayed."),
              1);
    EXPECT_EQ(_logs.Count(Logging::LogType::Log, "Ad activity for placement 'placement-gacha': 7."), 1);
}

TEST_F(PlayFabAdvertisingServiceTest, ARewardBeyondThePlacementsViewsFailsWithTheBackendsMessage)
{
    const auto placement = Placements("Gacha").Placements[0];
    for (int view = 0; view < 3; ++view)
    {
        Report(placement, Advertising::AdActivity::Displayed);
    }

    const auto error = FailureOf<CorvexException>(
        _service->ReportAdActivityAsync(placement, Advertising::AdActivity::Displayed));

    EXPECT_EQ(error.Message(), "All views of the placement have been used; they reset later.");
    EXPECT_EQ(
        _logs.Count(Logging::LogType::Error, "/Client/RewardAdActivity: AllAdPlacementViewsAlreadyConsumed"),
        1);
    EXPECT_EQ(Placements("Gacha").Placements[0]->ViewsRemaining(), 0);
}

TEST_F(PlayFabAdvertisingServiceTest, AccountErrorsFailBothCallsWithTheAccountExceptions)
{
    const auto placement = Placements("Gacha").Placements[0];
    Backend().SetFault("GetAdPlacements", {.kind = FaultKind::ErrorCode, .errorName = "AccountBanned"});
    Backend().SetFault("ReportAdActivity", {.kind = FaultKind::ErrorCode, .errorName = "AccountNotFound"});

    const auto banned =
        FailureOf<Authentication::AuthenticationException>(_service->GetAdPlacementsAsync(AD_APP_ID));
    const auto notFound = FailureOf<Authentication::AuthenticationException>(
        _service->ReportAdActivityAsync(placement, Advertising::AdActivity::Started));

    EXPECT_EQ(banned.ErrorCode(), Authentication::AuthenticationErrorCode::AccountBanned);
    EXPECT_EQ(notFound.ErrorCode(), Authentication::AuthenticationErrorCode::AccountNotFound);
}

TEST_F(PlayFabAdvertisingServiceTest, RevenueIsNotSupported)
{
    const auto placement =
        std::make_shared<const Advertising::AdPlacementInfo>("placement-gacha", "Gacha", 3, std::nullopt);

    const auto error =
        ThrownBy<Runtime::NotSupportedException>([&] { _service->ReportAdRevenue(placement, 0.01); });

    EXPECT_EQ(error.Message(), "PlayFab does not support reporting ad revenue.");
    EXPECT_FALSE(_service->IsApiSupported("ReportAdRevenue"));
    EXPECT_TRUE(_service->IsApiSupported("ReportAdActivityAsync"));
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
