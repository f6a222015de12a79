#include "engine/ads/ad_sdk.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/app/scene_dump.h"
#include "game/content/game_scene.h"
#include "game/core/common/message_center.h"
#include "game/online/ads_manager.h"
#include "game/ui/screen_text.h"
#include "runtime/run_until.h"
#include "tests/game/online/online_backend_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OnlineTests
{
namespace AdsManagerTesting
{

using Core::AdScene;
using Core::AdsManager;
using Engine::AdMode;
using Engine::AdSdk;
using ProjectTarn::Corvex::AdActivity;
using Strings = std::vector<std::string>;

/// The frames the SDK stand-in needs to deliver every event of one video.
constexpr int VIDEO_FRAMES = 5;

/// The game's own scene, with its ad manager over the ad SDK stand-in, and the game's host in it; the
/// manager's rewards are recorded in `finished`.
class AdsManagerTest : public OnlineBackendTest
{
protected:
    using OnlineBackendTest::OnlineBackendTest;

    ~AdsManagerTest() override
    {
        _scene.reset();
        Core::MessageCenter::Clear();
        AdSdk::Reset();
    }

    /// Builds the game with the SDK in `mode`, places the host (which logs in to the backend, when one
    /// was started) and starts the SDK.
    void StartGame(AdMode mode)
    {
        Core::MessageCenter::Clear();
        AdSdk::Reset();
        AdSdk::Configure(mode, 1.0f);
        ASSERT_TRUE(Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath()));
        _scene = std::make_unique<Content::GameScene>(std::string(TARN_SOURCE_DIR) + "/assets");
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr) << "the game's scene holds the manager";
        EXPECT_EQ(ads->GetSceneObject().Name(), "AdsManager");
        ads->OnAdsFinish.Add([this](AdScene scene) { finished.push_back(scene); });
        PlaceHost();
        AdSdk::Initialize();
    }

    /// Starts the backend and the game, and waits for the login and the placements.
    void LogIn(AdMode mode)
    {
        StartBackend();
        StartGame(mode);
        ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
        ASSERT_EQ(loginOutcomes, std::vector<bool>{true});
    }

    /// Asks for a video for `scene` and lets the SDK deliver its events, one a frame; before each frame
    /// the reports sent so far have their answers, so the backend receives them in the order sent.
    void Watch(AdScene scene)
    {
        const size_t waiting = RequestsInFlight();
        const auto answered = [waiting] { return RequestsInFlight() <= waiting; };
        ads->ShowRewardedVideo(scene);
        for (int frame = 0; frame < VIDEO_FRAMES; ++frame)
        {
            ASSERT_TRUE(Runtime::PumpUntil(answered, Runtime::TimeSpan::FromSeconds(30)));
            platform->RunFrames(1);
        }
        ASSERT_TRUE(Runtime::PumpUntil(answered, Runtime::TimeSpan::FromSeconds(30)));
    }

    /// The steps the backend has recorded since the last call, as "placement-id Activity".
    Strings NewActivities()
    {
        Strings steps;
        const auto recorded = Backend().AdActivities();
        for (size_t i = _activitiesSeen; i < recorded.size(); ++i)
        {
            steps.push_back(recorded[i].placementId + " " + recorded[i].activity);
        }
        _activitiesSeen = recorded.size();
        return steps;
    }

    /// The toasts on screen.
    static Strings Toasts()
    {
        Strings texts;
        const Engine::SceneObject* notices = ProjectTarn::FindByPath("UI/Toasts/Notices");
        if (notices == nullptr)
        {
            ADD_FAILURE() << "the game's scene has no toasts";
            return texts;
        }
        for (const Engine::SceneObject* toast : notices->Children())
        {
            const Engine::SceneObject* text = toast->FindChild("Panel/Text");
            texts.push_back(text != nullptr ? text->GetComponent<Engine::Label>()->Text() : "(no text)");
        }
        return texts;
    }

    AdsManager* ads = nullptr;
    std::vector<AdScene> finished;

private:
    std::unique_ptr<Content::GameScene> _scene;
    size_t _activitiesSeen = 0;
};

struct OutcomeCase
{
    const char* name;
    AdMode mode;
    /// What the backend records for the placement, in order.
    Strings activities;
    bool rewarded;
    bool toast;

    friend void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }
};

class AdsManagerOutcomeTest : public AdsManagerTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(AdsManagerOutcomeTest, EachStepIsReportedInOrderAndOnlyAnEarnedRewardIsRaised)
{
    const OutcomeCase& c = GetParam();
    LogIn(c.mode);

    Watch(AdScene::Gacha);

    Strings expected;
    for (const std::string& activity : c.activities)
    {
        expected.push_back("placement-gacha " + activity);
    }
    EXPECT_EQ(NewActivities(), expected);
    EXPECT_EQ(finished, c.rewarded ? std::vector<AdScene>{AdScene::Gacha} : std::vector<AdScene>{});
    EXPECT_EQ(Toasts(), c.toast ? Strings{UI::Translate(AdsManager::NotificationMsgLKey)} : Strings{});
    EXPECT_EQ(CountLines(Engine::LogType::Log,
                         "Rewarded video is not ready at the moment! Please try again later!"),
              c.toast ? 1 : 0);
    EXPECT_TRUE(unobserved.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsManagerOutcomeTest,
    ::testing::Values(OutcomeCase{"Rewarded", AdMode::Rewarded, {"Start", "Reward", "End"}, true, false},
                      OutcomeCase{
                          "ClosedEarly", AdMode::ClosedEarly, {"Start", "Reward", "Closed"}, false, false},
                      OutcomeCase{"FailsToShow", AdMode::FailsToShow, {"Start"}, false, false},
                      OutcomeCase{"NeverReady", AdMode::NeverReady, {"Start"}, false, true}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, EveryOccasionIsReportedToItsOwnPlacementAndRewardsThatOccasionOnly)
{
    struct Occasion
    {
        AdScene scene;
        const char* placementId;
    };
    const Occasion occasions[] = {
        {AdScene::DailyReward, "placement-daily-reward"},
        {AdScene::StartBattle, "placement-start-battle"},
        {AdScene::ContinueBattle, "placement-continue-battle"},
        {AdScene::MoreRewardByWin, "placement-more-reward-by-win"},
        {AdScene::MoreRewardByLose, "placement-more-reward-by-lose"},
        {AdScene::RefreshTechs, "placement-refresh-techs"},
        {AdScene::Gacha, "placement-gacha"},
        {AdScene::Upgrade, "placement-upgrade"},
    };
    LogIn(AdMode::Rewarded);

    for (const Occasion& occasion : occasions)
    {
        const std::string id = occasion.placementId;
        finished.clear();

        Watch(occasion.scene);

        EXPECT_EQ(NewActivities(), (Strings{id + " Start", id + " Reward", id + " End"})) << id;
        EXPECT_EQ(finished, std::vector<AdScene>{occasion.scene}) << id;
    }
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(AdsManagerTest, BeforeTheLoginNothingIsReportedYetTheRewardIsRaised)
{
    StartBackend();
    Backend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});
    StartGame(AdMode::Rewarded);
    ASSERT_TRUE(RunUntil([this] { return !Calls().empty(); }));

    Watch(AdScene::Upgrade);

    EXPECT_EQ(finished, std::vector<AdScene>{AdScene::Upgrade}) << "the game never waits for the backend";
    EXPECT_EQ(RequestsInFlight(), 1u) << "the hanging login alone";
    EXPECT_EQ(NewActivities(), Strings{});

    Backend().ClearFault("LoginWithCustomID");
    ASSERT_TRUE(RunUntil([this] { return !loginOutcomes.empty(); }));
    Watch(AdScene::Upgrade);

    EXPECT_EQ(NewActivities(),
              (Strings{"placement-upgrade Start", "placement-upgrade Reward", "placement-upgrade End"}));
    EXPECT_TRUE(unobserved.empty());
}

class AdsManagerInEditorTest : public AdsManagerTest
{
protected:
    AdsManagerInEditorTest()
        : AdsManagerTest(Engine::ApplicationInfo{.developmentBuild = true, .isEditor = true})
    {
    }
};

TEST_F(AdsManagerInEditorTest, TheEditorShowsAndRewardsVideosButReportsNothing)
{
    LogIn(AdMode::Rewarded);

    Watch(AdScene::Gacha);
    platform->RunFrames(5);

    EXPECT_EQ(finished, std::vector<AdScene>{AdScene::Gacha});
    EXPECT_EQ(RequestsInFlight(), 0u);
    EXPECT_EQ(NewActivities(), Strings{});
}

TEST_F(AdsManagerTest, AnOccasionWithoutAPlacementIsOnlyWarnedAbout)
{
    LogIn(AdMode::Rewarded);

    AdsManager::ReportAdActivity(AdScene::None, AdActivity::Started);
    EXPECT_EQ(CountLines(Engine::LogType::Warning, "未知的广告位名称: None"), 1);
    ads->ShowRewardedVideo(static_cast<AdScene>(42));
    EXPECT_EQ(CountLines(Engine::LogType::Warning, "SceneName is empty"), 1);
    EXPECT_FALSE(AdSdk::IsShowing());
    EXPECT_EQ(RequestsInFlight(), 0u);

    EXPECT_EQ(AdsManager::GetAdScene("RefreshTechs"), AdScene::RefreshTechs);
    EXPECT_EQ(AdsManager::GetAdScene("refreshtechs"), AdScene::None);
    EXPECT_EQ(CountLines(Engine::LogType::Warning, "Unknown AdScene String: refreshtechs"), 1);
    platform->RunFrames(VIDEO_FRAMES);
    EXPECT_EQ(NewActivities(), Strings{});
    EXPECT_TRUE(finished.empty());
}

TEST_F(AdsManagerTest, AvailabilityRaisesOnAdsReadyAndTestModeTellsEachStep)
{
    // No backend: the login fails at once and the game plays offline.
    StartGame(AdMode::Rewarded);
    ads->TestMode = true;
    int readyCount = 0;
    ads->OnAdsReady.Add([&readyCount] { ++readyCount; });
    platform->RunFrames(3);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Ad SDK initialized"), 1);
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Rewarded video available: True"), 1);

    Watch(AdScene::MoreRewardByLose);

    EXPECT_EQ(finished, std::vector<AdScene>{AdScene::MoreRewardByLose});
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Show Reward Video: MoreRewardByLose"), 1);
    EXPECT_EQ(CountLines(Engine::LogType::Log, "AdsFinish :MoreRewardByLose"), 1);
    EXPECT_EQ(readyCount, 2) << "a video is ready again once the last one closed";
    ads->AdsReady(false);
    EXPECT_EQ(readyCount, 2);
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Rewarded video available: False"), 1);
}

TEST_F(AdsManagerTest, ANewerManagerReplacesTheOlderWithItsObject)
{
    StartGame(AdMode::Rewarded);
    platform->RunFrames(3);

    Engine::SceneObject& second = Engine::SceneObject::Create("SecondAds");
    second.SetActive(false);
    auto& newer = second.AddComponent<AdsManager>();
    newer.TestMode = true;
    second.SetActive(true);
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Ad SDK is initialized"), 1) << "told as it wakes";
    std::vector<AdScene> newerFinished;
    newer.OnAdsFinish.Add([&newerFinished](AdScene scene) { newerFinished.push_back(scene); });

    EXPECT_EQ(AdsManager::Instance(), &newer);
    EXPECT_EQ(Engine::SceneObject::Find("AdsManager"), nullptr);
    newer.ShowRewardedVideo(AdScene::RefreshTechs);
    platform->RunFrames(VIDEO_FRAMES);
    EXPECT_EQ(newerFinished, std::vector<AdScene>{AdScene::RefreshTechs});

    Engine::Destroy(newer.GetSceneObject());
    platform->RunFrames(1);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    // The SDK's events reach no manager once it is gone.
    AdSdk::ShowRewardedVideo("Gacha");
    platform->RunFrames(VIDEO_FRAMES);
}

} // namespace AdsManagerTesting
} // namespace OnlineTests
