#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/label.h"
#include "game/ui/number_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace GameTests
{
namespace
{

TEST(NumberTextTest, ACountStoppedFromOutsideEndsOnItsValue)
{
    Engine::HeadlessPlatform platform;
    auto& label = Engine::SceneObject::Create("Gold").AddComponent<Engine::Label>();
    auto& number = label.GetSceneObject().AddComponent<UI::NumberText>();
    number.CountTo(700);
    platform.RunFrames(2);

    // Loading a level stops every tween of the game.
    Engine::TweenManager::KillAll();
    platform.RunFrames(1);

    EXPECT_EQ(label.Text(), "700");
}

} // namespace
} // namespace GameTests
