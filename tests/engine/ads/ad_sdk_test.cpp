#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_sdk.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/presentation_fixture.h"

#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

/// Records the SDK's events in order, as the game's ad manager sees them.
class AdSdkTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        AdSdk::Reset();
        _ids = {AdSdk::InitSuccess().Add([this] { _events.push_back("init"); }),
                AdSdk::AvailabilityChanged().Add([this](bool ready)
                                                 { _events.push_back(ready ? "ready" : "not ready"); }),
                AdSdk::Shown().Add([this](const std::string& s) { _events.push_back("shown " + s); }),
                AdSdk::Rewarded().Add([this](const std::string& s) { _events.push_back("rewarded " + s); }),
                AdSdk::Closed().Add([this](const std::string& s) { _events.push_back("closed " + s); }),
                AdSdk::ShowFailed().Add([this](const std::string& s) { _events.push_back("failed " + s); })};
    }

    void TearDown() override
    {
        AdSdk::InitSuccess().Remove(_ids[0]);
        AdSdk::AvailabilityChanged().Remove(_ids[1]);
        AdSdk::Shown().Remove(_ids[2]);
        AdSdk::Rewarded().Remove(_ids[3]);
        AdSdk::Closed().Remove(_ids[4]);
        AdSdk::ShowFailed().Remove(_ids[5]);
        AdSdk::Reset();
        PresentationTest::TearDown();
    }

    void Start(AdMode mode)
    {
        AdSdk::Configure(mode, 1.0f);
        AdSdk::Initialize();
        RunFrames(3);
        _events.clear();
    }

    std::vector<uint64_t> _ids;
    std::vector<std::string> _events;
};

struct ScriptedCase
{
    AdMode mode;
    bool ready;
    std::vector<std::string> events;
};

class ScriptedAdTest : public AdSdkTest, public ::testing::WithParamInterface<ScriptedCase>
{
};

TEST_P(ScriptedAdTest, AScriptedModeReportsItsVideoOnTheFollowingFrames)
{
    Start(GetParam().mode);
    EXPECT_EQ(AdSdk::IsRewardedVideoAvailable(), GetParam().ready);

    AdSdk::ShowRewardedVideo("Gacha");
    // Nothing arrives inside the request itself.
    EXPECT_TRUE(_events.empty());
    RunFrames(5);

    EXPECT_EQ(_events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptedAdTest,
    ::testing::Values(
        ScriptedCase{AdMode::Rewarded, true, {"shown Gacha", "rewarded Gacha", "closed Gacha", "ready"}},
        ScriptedCase{AdMode::ClosedEarly, true, {"shown Gacha", "closed Gacha", "ready"}},
        ScriptedCase{AdMode::FailsToShow, true, {"failed Gacha"}},
        ScriptedCase{AdMode::NeverReady, false, {"failed Gacha"}}));

TEST_F(AdSdkTest, StartingReportsInitialisationAndReadiness)
{
    AdSdk::Configure(AdMode::NeverReady);
    AdSdk::Initialize();
    RunFrames(3);
    EXPECT_EQ(_events, (std::vector<std::string>{"init", "not ready"}));
}

TEST_F(AdSdkTest, TheSimulatedVideoRewardsAfterItsCountdownAndClosesWhenThePlayerSaysSo)
{
    Start(AdMode::Simulated);
    AdSdk::ShowRewardedVideo("Upgrade");
    RunFrames(2);
    ASSERT_EQ(_events, (std::vector<std::string>{"shown Upgrade"}));
    SceneObject* overlay = SceneObject::Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    SceneObject* close = overlay->FindChild("Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(AdSdk::IsRewardedVideoAvailable());

    RunFrames(70);
    EXPECT_EQ(_events, (std::vector<std::string>{"shown Upgrade", "rewarded Upgrade"}));
    Tap(close->GetComponent<RectTransform>()->ScreenCenter());
    RunFrames(1);

    EXPECT_EQ(_events,
              (std::vector<std::string>{"shown Upgrade", "rewarded Upgrade", "closed Upgrade", "ready"}));
    EXPECT_EQ(SceneObject::Find("AdOverlay"), nullptr);
}

TEST_F(AdSdkTest, TheSimulatedVideoDrawsInTheStyleItIsGiven)
{
    AdOverlayStyle style;
    style.cover = Color(0.1f, 0.2f, 0.3f, 0.8f);
    style.spinnerSprite = BuiltinSprites::CIRCLE;
    style.accent = Color(0.9f, 0.8f, 0.1f, 1.0f);
    style.closeButton = Color(0.7f, 0.1f, 0.1f, 1.0f);
    style.continueButton = Color(0.1f, 0.7f, 0.1f, 1.0f);
    AdSdk::SetOverlayStyle(style);
    Start(AdMode::Simulated);
    AdSdk::ShowRewardedVideo("Gacha");
    RunFrames(2);
    SceneObject* overlay = SceneObject::Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    const Image* closeImage = overlay->FindChild("Panel/CloseBtn")->GetComponent<Image>();
    const Image* spinner = overlay->FindChild("Panel/Video/Spinner")->GetComponent<Image>();

    EXPECT_EQ(overlay->FindChild("Cover")->GetComponent<Image>()->GetColor(), style.cover);
    EXPECT_EQ(spinner->GetSprite(), Builtin(BuiltinSprites::CIRCLE));
    EXPECT_EQ(spinner->GetColor(), style.accent);
    EXPECT_EQ(closeImage->GetColor(), style.closeButton);
    RunFrames(70);
    EXPECT_EQ(closeImage->GetColor(), style.continueButton);
}

TEST_F(AdSdkTest, ClosingTheSimulatedVideoEarlyEarnsNothing)
{
    Start(AdMode::Simulated);
    AdSdk::ShowRewardedVideo("DailyReward");
    RunFrames(10);
    Input::PushKey(KeyCode::Escape, true);
    RunFrames(2);

    EXPECT_EQ(_events, (std::vector<std::string>{"shown DailyReward", "closed DailyReward", "ready"}));
}

TEST_F(AdSdkTest, TheSimulatedVideoCountsDownOnRealTimeWhileTheGameIsPaused)
{
    Start(AdMode::Simulated);
    Time::SetTimeScale(0.0f);
    AdSdk::ShowRewardedVideo("StartBattle");
    RunFrames(70);
    EXPECT_EQ(_events, (std::vector<std::string>{"shown StartBattle", "rewarded StartBattle"}));
}

} // namespace
} // namespace Engine::Testing
