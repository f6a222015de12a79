#include "runtime/errors.h"
#include "runtime/frame_loop_phases.h"
#include "runtime/frame_loop_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RuntimeTests
{
namespace
{

using Runtime::FrameLoopRunner;
using Runtime::FrameLoopStep;
using Runtime::StepPosition;
namespace Phases = Runtime::FrameLoopPhases;

struct Tool
{
};
struct Other
{
};

std::vector<std::string> s_journal;
int s_fixedStepsLeft = 0;

void NoteHook()
{
    s_journal.emplace_back("hook");
}
bool TakeFixedStep()
{
    return s_fixedStepsLeft-- > 0;
}

/// A runner over the phase tree that keeps every failure it is told of.
class FrameLoopRunnerTest : public testing::Test
{
protected:
    void SetUp() override { s_journal.clear(); }

    FrameLoopStep Noting(const std::string& text) const
    {
        return FrameLoopStep::Of<Tool>([text] { s_journal.push_back(text); });
    }

    std::vector<std::string> failures;
    FrameLoopRunner runner{Runtime::PhaseTree(),
                           [this](const FrameLoopStep& step, const std::exception_ptr& error)
                           {
                               failures.push_back(std::string(step.type == typeid(Other) ? "Other" : "?") +
                                                  " " + Runtime::DescribeException(error));
                           }};
};

TEST_F(FrameLoopRunnerTest, StepsRunDepthFirstHookThenCallbackThenChildren)
{
    FrameLoopStep outer = FrameLoopStep::Of<Other>([] { s_journal.emplace_back("outer"); });
    outer.nativeUpdate = &NoteHook;
    outer.children = {Noting("first child"),
                      FrameLoopStep::Of<Phases::Update>([] { s_journal.emplace_back("second child"); })};
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::PreUpdate), outer, StepPosition::Back));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::Update), Noting("update"), StepPosition::Back));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::EarlyUpdate), Noting("early"), StepPosition::Back));

    runner.Run();

    EXPECT_EQ(s_journal,
              (std::vector<std::string>{"early", "hook", "outer", "first child", "second child", "update"}));
}

TEST_F(FrameLoopRunnerTest, AStepWithALoopConditionRepeatsWhileItHolds)
{
    FrameLoopStep root = runner.Current();
    FrameLoopStep& fixed = *root.Find(typeid(Phases::FixedUpdate));
    fixed.loopCondition = &TakeFixedStep;
    fixed.nativeUpdate = &NoteHook;
    fixed.children.push_back(Noting("fixed"));
    runner.SetCurrent(root);

    s_fixedStepsLeft = 2;
    runner.Run();
    EXPECT_EQ(s_journal, (std::vector<std::string>{"hook", "fixed", "hook", "fixed"}));

    s_journal.clear();
    s_fixedStepsLeft = 0;
    runner.Run();
    EXPECT_TRUE(s_journal.empty());
}

TEST_F(FrameLoopRunnerTest, AFailingCallbackIsReportedWithItsStepAndTheRunGoesOn)
{
    FrameLoopStep failing =
        FrameLoopStep::Of<Other>([] { throw Runtime::InvalidOperationException("broken step"); });
    failing.children.push_back(Noting("child of the failing step"));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::Update), failing, StepPosition::Back));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::PostLateUpdate), Noting("later"), StepPosition::Back));

    runner.Run();

    EXPECT_EQ(failures, std::vector<std::string>{"Other InvalidOperationException: broken step"});
    EXPECT_EQ(s_journal, (std::vector<std::string>{"child of the failing step", "later"}));
}

TEST_F(FrameLoopRunnerTest, ATreeInstalledDuringARunTakesEffectFromTheNextRun)
{
    FrameLoopStep replacement = Runtime::PhaseTree();
    replacement.Find(typeid(Phases::Update))->children.push_back(Noting("replacement"));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::Update),
                                  FrameLoopStep::Of<Other>(
                                      [&]
                                      {
                                          s_journal.emplace_back("installing");
                                          runner.SetCurrent(replacement);
                                      }),
                                  StepPosition::Back));
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::PostLateUpdate), Noting("rest of the old tree"),
                                  StepPosition::Back));

    runner.Run();
    runner.Run();

    EXPECT_EQ(s_journal, (std::vector<std::string>{"installing", "rest of the old tree", "replacement"}));
}

TEST_F(FrameLoopRunnerTest, InsertingUnderAMissingParentOrRemovingWhatIsNotThereChangesNothing)
{
    ASSERT_TRUE(runner.InsertStep(typeid(Phases::Update), Noting("tool"), StepPosition::Back));
    EXPECT_FALSE(runner.InsertStep(typeid(Other), Noting("lost"), StepPosition::Back));
    EXPECT_FALSE(runner.RemoveStep(typeid(Other)));
    runner.Run();
    EXPECT_EQ(s_journal, std::vector<std::string>{"tool"});

    EXPECT_TRUE(runner.RemoveStep(typeid(Tool)));
    s_journal.clear();
    runner.Run();
    EXPECT_TRUE(s_journal.empty());
    EXPECT_EQ(runner.Current().children.size(), Runtime::PhaseTree().children.size());
}

TEST(FrameLoopRunner, AnEmptyFailureHandlerIsRefused)
{
    try
    {
        FrameLoopRunner runner(Runtime::PhaseTree(), nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "onFailure");
    }
}

} // namespace
} // namespace RuntimeTests
