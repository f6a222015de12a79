#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/ui/toast_manager.h"
#include "game/ui/ui_loading.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace
{

class ToastManagerTest : public ScreensFixture
{
protected:
    void SetUp() override { StartScreens(); }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    static Engine::SceneObject& Notices() { return At("UI/Toasts/Notices"); }
};

TEST_F(ToastManagerTest, ANewerToastDrawsOverTheOlderAndEachRemovesItselfAlsoWhileTheGameStandsStill)
{
    Engine::Time::SetTimeScale(0.0f);
    UI::ToastManager::Instance()->ShowToast("first");
    UI::ToastManager::Instance()->ShowToast("second");
    platform->RunFrames(20);

    ASSERT_EQ(Notices().ChildCount(), 2u);
    EXPECT_EQ(At("UI/Toasts/Notices/Toast(Clone)#2/Panel/Text").GetComponent<Engine::Label>()->Text(),
              "second");
    EXPECT_EQ(At("UI/Toasts/Notices/Toast(Clone)#1/Panel/Text").GetComponent<Engine::Label>()->Text(),
              "first");

    platform->RunFor(3.0);
    EXPECT_EQ(Notices().ChildCount(), 0u);
}

TEST_F(ToastManagerTest, TheLoadingCoverShowsAtOnceAndHidesByItsAnimation)
{
    auto& loading = *At("UI/Loading/Cover").GetComponent<UILoading>();
    EXPECT_FALSE(loading.GetSceneObject().ActiveSelf());

    loading.Show();
    EXPECT_TRUE(loading.GetSceneObject().ActiveInHierarchy());
    loading.Hide();
    platform->RunFrames(2);
    EXPECT_TRUE(loading.GetSceneObject().ActiveSelf()) << "the cover fades first";
    platform->RunFor(1.0);
    EXPECT_FALSE(loading.GetSceneObject().ActiveSelf());
}

} // namespace
} // namespace GameTests
