#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/effect/effect_fade_light.h"
#include "game/ui/effect/effect_shake.h"
#include "game/ui/idle_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace GameTests
{
namespace
{

/// Frames of a quarter second, so that a minute is 240 frames.
class DecorationTest : public ::testing::Test
{
protected:
    static constexpr double FRAME_SECONDS = 0.25;

    void SetUp() override
    {
        _platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, 1});
        node = &Engine::SceneObject::Create("Icon");
        node->AddComponent<Engine::RectTransform>();
        image = &node->AddComponent<Engine::Image>();
    }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    void RunSeconds(double seconds) { _platform->RunFor(seconds); }

    Engine::SceneObject* node = nullptr;
    Engine::Image* image = nullptr;

private:
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
};

TEST_F(DecorationTest, TheIdleIconFillsOverItsDurationAndStartsAgain)
{
    node->AddComponent<UI::IdleIcon>().animationDuration = 60.0f;

    RunSeconds(30.0);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f);

    Engine::Time::SetTimeScale(0.0f);
    RunSeconds(10.0);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f) << "it stands still while the game does";
    Engine::Time::SetTimeScale(1.0f);

    RunSeconds(30.25);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "the frame just past the minute shows it full";
    RunSeconds(0.25);
    EXPECT_NEAR(image->FillAmount(), 0.25f / 60.0f, 1e-4f) << "and the next one starts again from 0";
}

TEST_F(DecorationTest, TheFadeLightBlinksBetweenFullAndItsLowestAlpha)
{
    auto& blink = node->AddComponent<UI::Effect::EffectFadeLight>();
    blink.minAlpha = 0.2f;
    blink.fadeDuration = 1.0f;

    RunSeconds(1.0);
    EXPECT_NEAR(image->Alpha(), 0.2f, 0.05f);
    RunSeconds(1.0);
    EXPECT_NEAR(image->Alpha(), 1.0f, 0.05f) << "and back, for ever";
}

TEST_F(DecorationTest, TheShakeTurnsTheNodeEveryIntervalAndSettlesBetween)
{
    auto& shake = node->AddComponent<UI::Effect::EffectShake>();
    shake.shakeStrength = 20.0f;
    shake.shakeDuration = 1.0f;
    shake.interval = 2.0f;

    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(node->GetTransform().LocalRotation(), 0.0f) << "still waiting for the first shake";
    RunSeconds(0.75);
    EXPECT_GT(std::abs(node->GetTransform().LocalRotation()), 0.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(node->GetTransform().LocalRotation(), 0.0f, 1e-3f) << "a shake ends where it began";
}

} // namespace
} // namespace GameTests
