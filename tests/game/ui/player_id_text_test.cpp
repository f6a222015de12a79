#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/online/tarn_corvex_host.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace PlayerIdTests
{

class PlayerIdTextTest : public ScreensFixture
{
};

// The logged-in case runs the real program with its local backend (tarn_menu_test.cpp).
TEST_F(PlayerIdTextTest, BeforeAnyLoginTheMenuShowsNoPlayerId)
{
    StartScreens();
    ASSERT_FALSE(ProjectTarn::Corvex::TarnCorvexHost::IsLoggedIn());
    Engine::SceneObject& value = At("UI/SafeArea/Menu/MenuPanel/Root/Window/PlayerId/Value");
    value.GetComponent<Engine::Label>()->SetText("stale");
    Tap(At("UI/SafeArea/TopBar/TopPanel/Root/MenuBtn"));
    ASSERT_TRUE(value.ActiveInHierarchy());
    EXPECT_EQ(value.GetComponent<Engine::Label>()->Text(), "");
    Engine::Time::SetTimeScale(1.0f);
}

} // namespace PlayerIdTests
} // namespace GameTests
