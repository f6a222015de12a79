#include "engine/core/colored.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/engine/core/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTests
{
namespace
{
using Engine::Color;
using Engine::Ease;
using Engine::SceneObject;
using Engine::TweenManager;
using Engine::Vector2;
namespace Tweens = Engine::Tweens;
using ::testing::ElementsAre;
using ::testing::FloatNear;

struct Sprite : Engine::ComponentBase<Sprite>, Engine::IColored
{
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }
};

// Frames of 0.1 s make the arithmetic of the expectations plain.
class TweenTest : public EngineTest
{
protected:
    TweenTest() : platform(Engine::HeadlessOptions{0.1, 1}), object(SceneObject::Create("Unit")) {}

    void Frames(int count) { platform.RunFrames(count); }

    Engine::HeadlessPlatform platform;
    SceneObject& object;
};

TEST_F(TweenTest, AMoveReachesItsEndAndCompletesOnce)
{
    int completions = 0;
    Tweens::Move(object, {10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(5);
    EXPECT_THAT(object.GetTransform().Position().x, FloatNear(5.0f, 1e-4f));
    Frames(10);
    EXPECT_EQ(object.GetTransform().Position(), (Vector2{10.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingATweenSkipsItsCompletion)
{
    bool completed = false;
    auto tween = Tweens::Move(object, {10.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    Frames(3);
    tween.Kill();
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_LT(object.GetTransform().Position().x, 10.0f);

    bool otherCompleted = false;
    Tweens::Scale(object, 2.0f, 0.5f).OnComplete([&] { otherCompleted = true; });
    EXPECT_EQ(TweenManager::Kill(object), 1u);
    Frames(10);
    EXPECT_FALSE(otherCompleted);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes)
{
    SceneObject& banner = SceneObject::Create("Banner");
    Tweens::Move(object, {10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::Move(banner, {10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetTimeMode(Engine::TimeMode::Unscaled);
    Engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(object.GetTransform().Position().x, 0.0f);
    EXPECT_THAT(banner.GetTransform().Position().x, FloatNear(5.0f, 1e-4f));
    Engine::Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_THAT(object.GetTransform().Position().x, FloatNear(5.0f, 1e-4f));
}

TEST_F(TweenTest, AFadeAndAColourTweenOnOneSpriteBothApply)
{
    auto& sprite = object.AddComponent<Sprite>();
    Tweens::Color(sprite, Color::Red(), 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_THAT(sprite.color.g, FloatNear(0.5f, 1e-4f));
    EXPECT_THAT(sprite.color.a, FloatNear(0.5f, 1e-4f));
    Frames(10);
    EXPECT_EQ(sprite.color, Color(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, ATweenTakesItsStartValueWhenItStartsAfterItsDelay)
{
    Tweens::Move(object, {10.0f, 0.0f}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    object.GetTransform().SetPosition({4.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(object.GetTransform().Position().x, 4.0f);
    Frames(1);
    EXPECT_THAT(object.GetTransform().Position().x, FloatNear(5.2f, 1e-4f));
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjectsAndAreDroppedWithTheirTarget)
{
    bool completed = false;
    Tweens::Move(object, {10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    object.SetActive(false);
    Frames(5);
    EXPECT_THAT(object.GetTransform().Position().x, FloatNear(5.0f, 1e-4f));
    Engine::DestroyImmediate(object);
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingByObjectCoversItsComponentsButNotItsChildren)
{
    SceneObject& child = SceneObject::Create("Child", &object);
    auto& sprite = object.AddComponent<Sprite>();
    Tweens::Fade(sprite, 0.0f, 1.0f);
    Tweens::Move(object, {1.0f, 1.0f}, 1.0f);
    Tweens::Move(child, {1.0f, 1.0f}, 1.0f);
    EXPECT_EQ(TweenManager::Kill(object), 2u);
    EXPECT_TRUE(TweenManager::IsTweening(child));
    EXPECT_EQ(TweenManager::KillAll(), 1u);
}

TEST_F(TweenTest, AValueTweenReportsEveryStepAndItsEnd)
{
    std::vector<float> values;
    bool completed = false;
    Tweens::Value(&object, 0.0f, 1.0f, 0.3f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .OnComplete([&] { completed = true; });
    Frames(4);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_THAT(values[0], FloatNear(1.0f / 3.0f, 1e-4f));
    EXPECT_THAT(values[2], FloatNear(1.0f, 1e-6f));
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, ARelativeIncrementalRotationLoopKeepsTurning)
{
    Tweens::Rotate(object, 360.0f, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
    Frames(25);
    EXPECT_THAT(object.GetTransform().Rotation(), FloatNear(900.0f, 1e-2f));
}

TEST_F(TweenTest, AnAlphaYoyoGoesBackAndForth)
{
    auto& sprite = object.AddComponent<Sprite>();
    Tweens::Fade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
    Frames(15);
    EXPECT_THAT(sprite.color.a, FloatNear(0.5f, 1e-4f));
    Frames(5);
    EXPECT_THAT(sprite.color.a, FloatNear(1.0f, 1e-4f));
}

TEST_F(TweenTest, ASequenceRunsItsItemsInOrderAndLoops)
{
    std::vector<std::string> events;
    auto sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { events.push_back("begin"); })
        .Append(Tweens::Move(object, {1.0f, 0.0f}, 0.2f).OnComplete([&] { events.push_back("moved"); }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { events.push_back("end"); })
        .SetLoops(2);
    bool completed = false;
    sequence.OnComplete([&] { completed = true; });
    Frames(4);
    EXPECT_THAT(events, ElementsAre("begin", "moved", "end"));
    EXPECT_EQ(object.GetTransform().Position(), (Vector2{1.0f, 0.0f}));
    Frames(5);
    EXPECT_THAT(events, ElementsAre("begin", "moved", "end", "begin", "moved", "end"));
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, AShakeEndsWhereItStartedAndStaysWithinItsStrength)
{
    object.GetTransform().SetLocalPosition({3.0f, 3.0f});
    float farthest = 0.0f;
    Tweens::ShakePosition(object, Engine::ShakeDef{.duration = 1.0f, .strength = 0.5f})
        .OnUpdate(
            [&] {
                farthest = std::max(farthest,
                                    Vector2::Distance(object.GetTransform().LocalPosition(), {3.0f, 3.0f}));
            });
    Frames(12);
    EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector2{3.0f, 3.0f}));
    EXPECT_GT(farthest, 0.0f);
    EXPECT_LE(farthest, 0.5f + 1e-4f);
}

TEST_F(TweenTest, AJumpLandsOnItsEndAfterItsArcs)
{
    float highest = 0.0f;
    Tweens::Jump(object, {4.0f, 0.0f}, 2.0f, 2, 1.0f)
        .OnUpdate([&] { highest = std::max(highest, object.GetTransform().Position().y); });
    Frames(11);
    EXPECT_EQ(object.GetTransform().Position(), (Vector2{4.0f, 0.0f}));
    EXPECT_GT(highest, 1.9f);
    EXPECT_LE(highest, 2.0f);
}

} // namespace
} // namespace EngineTests
