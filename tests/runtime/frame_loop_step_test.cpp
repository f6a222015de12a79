#include "runtime/frame_loop_phases.h"
#include "runtime/frame_loop_step.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace RuntimeTests
{
namespace
{

using Runtime::FrameLoopStep;
using Runtime::StepPosition;

struct StepA
{
};
struct StepB
{
};
struct StepC
{
};
struct StepD
{
};

/// The children of `step` by name: "A" for `StepA` and so on, "-" for a step without type.
std::vector<std::string> ChildNames(const FrameLoopStep& step)
{
    static const std::map<std::type_index, std::string> s_names{
        {typeid(StepA), "A"}, {typeid(StepB), "B"}, {typeid(StepC), "C"}, {typeid(StepD), "D"}};
    std::vector<std::string> names;
    for (const FrameLoopStep& child : step.children)
    {
        names.push_back(child.type ? s_names.at(*child.type) : "-");
    }
    return names;
}

FrameLoopStep ParentOfThree()
{
    FrameLoopStep parent = FrameLoopStep::Of<StepD>();
    parent.children = {FrameLoopStep::Of<StepA>(), FrameLoopStep::Of<StepB>(), FrameLoopStep::Of<StepC>()};
    return parent;
}

struct InsertCase
{
    const char* name;
    FrameLoopStep step;
    StepPosition position;
    std::vector<std::string> expected;
};

TEST(FrameLoopStep, InsertChildAddsNewStepsAndMovesOnesOfTheSameType)
{
    FrameLoopStep untyped;
    const std::vector<InsertCase> cases{
        {"new at the front", FrameLoopStep::Of<StepD>(), StepPosition::Front, {"D", "A", "B", "C"}},
        {"new at the back", FrameLoopStep::Of<StepD>(), StepPosition::Back, {"A", "B", "C", "D"}},
        {"same type to the front", FrameLoopStep::Of<StepB>(), StepPosition::Front, {"B", "A", "C"}},
        {"same type to the back", FrameLoopStep::Of<StepB>(), StepPosition::Back, {"A", "C", "B"}},
        {"first to the back", FrameLoopStep::Of<StepA>(), StepPosition::Back, {"B", "C", "A"}},
        {"untyped is only added", untyped, StepPosition::Back, {"A", "B", "C", "-"}},
    };
    for (const InsertCase& row : cases)
    {
        FrameLoopStep parent = ParentOfThree();
        parent.InsertChild(row.step, row.position);
        EXPECT_EQ(ChildNames(parent), row.expected) << row.name;
    }

    FrameLoopStep parent;
    parent.InsertChild(untyped, StepPosition::Back);
    parent.InsertChild(untyped, StepPosition::Back);
    EXPECT_EQ(parent.children.size(), 2u) << "two steps without type are two steps";
}

TEST(FrameLoopStep, TheReplacementTakesTheOldStepsPlaceWhole)
{
    FrameLoopStep parent = ParentOfThree();
    parent.children[1].children.push_back(FrameLoopStep::Of<StepA>());
    bool replacementRan = false;
    FrameLoopStep replacement = FrameLoopStep::Of<StepB>([&] { replacementRan = true; });
    replacement.children.push_back(FrameLoopStep::Of<StepC>());

    parent.InsertChild(replacement, StepPosition::Front);

    ASSERT_EQ(parent.children.size(), 3u);
    const FrameLoopStep& moved = parent.children.front();
    EXPECT_EQ(ChildNames(moved), std::vector<std::string>{"C"});
    moved.update();
    EXPECT_TRUE(replacementRan);
}

TEST(FrameLoopStep, FindSearchesDepthFirstInListOrderFromTheStepItself)
{
    FrameLoopStep root = Runtime::PhaseTree();
    FrameLoopStep& early = *root.Find(typeid(Runtime::FrameLoopPhases::EarlyUpdate));
    early.children.push_back(ParentOfThree());
    FrameLoopStep late = ParentOfThree();
    late.children.front().children.push_back(FrameLoopStep::Of<StepB>());
    root.Find(typeid(Runtime::FrameLoopPhases::PostLateUpdate))->children.push_back(late);

    EXPECT_EQ(root.Find(typeid(StepB)), &early.children[0].children[1]);
    EXPECT_EQ(early.children[0].Find(typeid(StepD)), &early.children[0]);
    const FrameLoopStep& constRoot = root;
    EXPECT_EQ(constRoot.Find(typeid(StepC)), &early.children[0].children[2]);
    EXPECT_EQ(constRoot.Find(typeid(int)), nullptr);
}

TEST(FrameLoopStep, RemoveAllTakesOutEveryStepOfTheTypeWithItsChildren)
{
    FrameLoopStep root = ParentOfThree();
    root.children[0].children.push_back(FrameLoopStep::Of<StepB>());
    root.children[2].children.push_back(ParentOfThree());

    EXPECT_EQ(root.RemoveAll(typeid(StepB)), 3);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(root.children[0].children.empty());
    EXPECT_EQ(ChildNames(root.children[1].children[0]), (std::vector<std::string>{"A", "C"}));

    EXPECT_EQ(root.RemoveAll(typeid(StepD)), 1) << "the step itself is not looked at";
    EXPECT_EQ(root.RemoveAll(typeid(StepD)), 0);
}

TEST(FrameLoopStep, ThePhaseTreeHoldsTheSevenPhasesInTheOrderTheyRun)
{
    namespace Phases = Runtime::FrameLoopPhases;
    const FrameLoopStep root = Runtime::PhaseTree();
    std::vector<std::type_index> phases;
    for (const FrameLoopStep& phase : root.children)
    {
        EXPECT_TRUE(phase.children.empty());
        phases.push_back(*phase.type);
    }
    EXPECT_FALSE(root.type.has_value());
    const std::vector<std::type_index> expected{typeid(Phases::Initialization), typeid(Phases::EarlyUpdate),
                                                typeid(Phases::FixedUpdate),    typeid(Phases::PreUpdate),
                                                typeid(Phases::Update),         typeid(Phases::PreLateUpdate),
                                                typeid(Phases::PostLateUpdate)};
    EXPECT_EQ(phases, expected);
}

} // namespace
} // namespace RuntimeTests
