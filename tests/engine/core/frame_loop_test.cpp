#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "runtime/main_thread_dispatcher.h"
#include "tests/engine/core/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTests
{
namespace
{
using Engine::FrameLoop;
using Runtime::FrameLoopStep;
namespace Phases = Runtime::FrameLoopPhases;
using ::testing::ElementsAre;

struct ToolStep
{
};
struct OtherTool
{
};

class FrameLoopTest : public EngineTest
{
};

TEST_F(FrameLoopTest, TheDefaultTreeHasThePhasesInOrder)
{
    const FrameLoopStep root = FrameLoop::Current();
    std::vector<std::type_index> phases;
    for (const FrameLoopStep& phase : root.children)
    {
        phases.push_back(*phase.type);
    }
    const std::vector<std::type_index> expected{typeid(Phases::Initialization), typeid(Phases::EarlyUpdate),
                                                typeid(Phases::FixedUpdate),    typeid(Phases::PreUpdate),
                                                typeid(Phases::Update),         typeid(Phases::PreLateUpdate),
                                                typeid(Phases::PostLateUpdate)};
    EXPECT_EQ(phases, expected);
}

TEST_F(FrameLoopTest, InsertedStepsRunInTheirPhaseAndReplaceTheirOwnType)
{
    std::vector<std::string> ran;
    Engine::SceneObject& object = Engine::SceneObject::Create("Unit");
    object.AddComponent<Recorder>("unit");
    platform.RunFrames(1);
    TakeLog();

    const auto update = std::type_index(typeid(Phases::Update));
    const auto early = std::type_index(typeid(Phases::EarlyUpdate));
    ASSERT_TRUE(FrameLoop::InsertStep(update, FrameLoopStep::Of<ToolStep>([&] { ran.push_back("first"); }),
                                      Runtime::StepPosition::Front));
    ASSERT_TRUE(FrameLoop::InsertStep(update, FrameLoopStep::Of<ToolStep>([&] { ran.push_back("tool"); }),
                                      Runtime::StepPosition::Front));
    ASSERT_TRUE(FrameLoop::InsertStep(early, FrameLoopStep::Of<OtherTool>([&] { ran.push_back("early"); })));
    EXPECT_FALSE(FrameLoop::InsertStep(typeid(int), FrameLoopStep::Of<OtherTool>()));

    platform.RunFrames(1);
    EXPECT_THAT(ran, ElementsAre("early", "tool"));
    EXPECT_THAT(TakeLog(), ElementsAre("unit.Update", "unit.LateUpdate"));
}

TEST_F(FrameLoopTest, ATreeInstalledDuringAFrameTakesEffectNextFrame)
{
    int runs = 0;
    FrameLoopStep root = FrameLoop::Current();
    root.Find(typeid(Phases::Update))
        ->children.push_back(FrameLoopStep::Of<ToolStep>(
            [&]
            {
                ++runs;
                FrameLoop::SetCurrent(FrameLoop::Default());
            }));
    FrameLoop::SetCurrent(root);
    platform.RunFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameLoopTest, TheDispatcherIsPumpedOnTheFrameClock)
{
    auto& dispatcher = Runtime::MainThreadDispatcher::Instance();
    int64_t ranAtFrame = -1;
    dispatcher.Schedule(Runtime::TimeSpan::FromSeconds(0.05),
                        [&] { ranAtFrame = Engine::Time::FrameCount(); });
    platform.RunFrames(5);
    // Frames last 1/60 s: 0.05 s have passed at the start of frame 3.
    EXPECT_EQ(ranAtFrame, 3);
}

} // namespace
} // namespace EngineTests
