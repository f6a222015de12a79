#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/core/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTests
{
namespace
{
using Engine::SceneObject;
using Engine::Time;
using ::testing::ElementsAre;

struct Runner : Engine::ComponentBase<Runner>
{
    std::vector<std::string> steps;

    Engine::Routine Scaled()
    {
        steps.push_back("scaled start");
        co_await Engine::WaitForSeconds{0.3f};
        steps.push_back("scaled done");
    }
    Engine::Routine Unscaled()
    {
        co_await Engine::WaitForSecondsRealtime{0.3f};
        steps.push_back("unscaled done");
    }
    Engine::Routine Loop()
    {
        for (int i = 0;; ++i)
        {
            steps.push_back("loop " + std::to_string(i));
            co_await Engine::WaitForFrames{2};
        }
    }
};

// Frames of 0.1 s.
class RoutineTest : public EngineTest
{
protected:
    RoutineTest()
        : platform(Engine::HeadlessOptions{0.1, 1}),
          runner(SceneObject::Create("Human").AddComponent<Runner>())
    {
    }

    Engine::HeadlessPlatform platform;
    Runner& runner;
};

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes)
{
    runner.StartRoutine(runner.Scaled());
    runner.StartRoutine(runner.Unscaled());
    Time::SetTimeScale(0.0f);
    platform.RunFrames(5);
    EXPECT_THAT(runner.steps, ElementsAre("scaled start", "unscaled done"));
    Time::SetTimeScale(1.0f);
    platform.RunFrames(3);
    EXPECT_THAT(runner.steps, ElementsAre("scaled start", "unscaled done", "scaled done"));
}

TEST_F(RoutineTest, RoutinesStopWhenStoppedOrWhenTheirObjectIsDeactivated)
{
    const Engine::RoutineId loop = runner.StartRoutine(runner.Loop());
    platform.RunFrames(4);
    EXPECT_THAT(runner.steps, ElementsAre("loop 0", "loop 1", "loop 2"));
    runner.StopRoutine(loop);
    platform.RunFrames(4);
    EXPECT_EQ(runner.steps.size(), 3u);

    runner.StartRoutine(runner.Loop());
    runner.GetSceneObject().SetActive(false);
    runner.GetSceneObject().SetActive(true);
    platform.RunFrames(4);
    EXPECT_EQ(runner.steps.size(), 4u);
}

TEST_F(RoutineTest, RepeatingCallsComeFirstAfterTheRateThenEveryRateUntilCancelled)
{
    std::vector<int64_t> frames;
    const auto id = runner.InvokeRepeating(0.3f, 0.2f, [&] { frames.push_back(Time::FrameCount()); });
    platform.RunFrames(8);
    runner.CancelInvoke(id);
    platform.RunFrames(4);
    EXPECT_THAT(frames, ElementsAre(3, 5, 7));
}

TEST_F(RoutineTest, ScheduledCallsDieWithTheirComponentButNotWithDeactivation)
{
    int calls = 0;
    runner.Invoke(0.2f, [&] { ++calls; });
    runner.GetSceneObject().SetActive(false);
    platform.RunFrames(3);
    EXPECT_EQ(calls, 1);

    runner.Invoke(0.2f, [&] { ++calls; });
    Engine::DestroyImmediate(runner.GetSceneObject());
    platform.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, FrameTimeIsScaledClampedAndCounted)
{
    Time::SetTimeScale(0.0f);
    platform.Host().Tick(5.0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 5.0);
    EXPECT_EQ(Time::CurrentTime(), 0.0);
    Time::SetTimeScale(1.0f);
    platform.RunFrames(2);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::CurrentTime(), 0.2, 1e-9);
    EXPECT_GE(Time::LocalDayOfYear(), 1);
    EXPECT_LE(Time::LocalDayOfYear(), 366);
}

struct Stepper : Engine::ComponentBase<Stepper>
{
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

TEST_F(RoutineTest, FixedStepsFollowScaledTime)
{
    auto& stepper = runner.GetSceneObject().AddComponent<Stepper>();
    platform.RunFrames(10);
    EXPECT_EQ(stepper.fixedSteps, 50);
    Time::SetTimeScale(0.0f);
    platform.RunFrames(10);
    EXPECT_EQ(stepper.fixedSteps, 50);
}

} // namespace
} // namespace EngineTests
