#include "foundation/low_level/player_loop_utility.h"
#include "runtime/frame_loop_phases.h"
#include "tests/foundation/player_loop_host_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dunmarrow::LowLevel
{
namespace
{

using Runtime::FrameLoopStep;
using Testing::PlayerLoopHostTest;
namespace Phases = Runtime::FrameLoopPhases;

struct StepA
{
};
struct StepB
{
};
struct StepC
{
};
struct Outer
{
};
struct Inner
{
};

std::type_index Type(const std::type_info& type)
{
    return std::type_index(type);
}

class PlayerLoopUtilityTest : public PlayerLoopHostTest
{
protected:
    // Puts A, B and C under the update phase, in that order.
    void RegisterThree()
    {
        for (const auto& step :
             {FrameLoopStep::Of<StepA>(), FrameLoopStep::Of<StepB>(), FrameLoopStep::Of<StepC>()})
        {
            ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(
                step, PlayerLoopInsertionPosition::Back));
        }
    }
};

TEST_F(PlayerLoopUtilityTest, FrontAndBackPlaceNewStepsFirstAndLast)
{
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(FrameLoopStep::Of<StepA>()));
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(FrameLoopStep::Of<StepB>(),
                                                                          PlayerLoopInsertionPosition::Back));
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(
        FrameLoopStep::Of<StepC>(), PlayerLoopInsertionPosition::Front));
    EXPECT_EQ(host->ChildTypes<Phases::Update>(),
              (std::vector<std::type_index>{Type(typeid(StepC)), Type(typeid(StepA)), Type(typeid(StepB))}));
}

struct MoveCase
{
    PlayerLoopInsertionPosition position;
    std::vector<std::type_index> expected;
};

class PlayerLoopMoveTest : public PlayerLoopUtilityTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(PlayerLoopMoveTest, RegisteringATypeAgainReplacesAndMovesItInsteadOfAddingACopy)
{
    RegisterThree();
    bool replacementRan = false;
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(
        FrameLoopStep::Of<StepB>([&] { replacementRan = true; }), GetParam().position));
    EXPECT_EQ(host->ChildTypes<Phases::Update>(), GetParam().expected);
    host->RunFrame();
    EXPECT_TRUE(replacementRan);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PlayerLoopMoveTest,
    testing::Values(MoveCase{PlayerLoopInsertionPosition::Front,
                             {Type(typeid(StepB)), Type(typeid(StepA)), Type(typeid(StepC))}},
                    MoveCase{PlayerLoopInsertionPosition::Back,
                             {Type(typeid(StepA)), Type(typeid(StepC)), Type(typeid(StepB))}}));

TEST_F(PlayerLoopUtilityTest, StepIsCopiedWholeWithItsChildrenAndHooks)
{
    static int s_nativeCalls = 0;
    FrameLoopStep outer = FrameLoopStep::Of<Outer>();
    outer.nativeUpdate = [] { ++s_nativeCalls; };
    outer.children.push_back(FrameLoopStep::Of<Inner>());
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::PreUpdate>(outer));

    const FrameLoopStep tree = host->GetCurrentPlayerLoop();
    const FrameLoopStep& installed = tree.children[3].children.at(0);
    EXPECT_EQ(installed.type, Type(typeid(Outer)));
    ASSERT_EQ(installed.children.size(), 1u);
    EXPECT_EQ(installed.children[0].type, Type(typeid(Inner)));
    host->RunFrame();
    EXPECT_EQ(s_nativeCalls, 1);
}

TEST_F(PlayerLoopUtilityTest, ParentIsFoundDepthFirstBelowThePhases)
{
    FrameLoopStep outer = FrameLoopStep::Of<Outer>();
    outer.children.push_back(FrameLoopStep::Of<Inner>());
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::EarlyUpdate>(outer));
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::PostLateUpdate>(outer));

    std::vector<std::string> order;
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Inner>(
        FrameLoopStep::Of<StepA>([&] { order.push_back("A"); })));
    host->RunFrame();
    EXPECT_EQ(order, std::vector<std::string>{"A"}) << "only the first Inner, under the early phase, gets it";
    const auto tree = host->GetCurrentPlayerLoop();
    EXPECT_EQ(tree.children[1].children[0].children[0].children.size(), 1u);
    EXPECT_TRUE(tree.children[6].children[0].children[0].children.empty());
}

TEST_F(PlayerLoopUtilityTest, UnknownParentLeavesTheTreeAlone)
{
    EXPECT_FALSE(PlayerLoopUtility::TryRegisterChildSystem<Outer>(FrameLoopStep::Of<StepA>()));
    EXPECT_EQ(host->installs, 0);
}

TEST_F(PlayerLoopUtilityTest, AbsentParentOrStepTypeIsRefused)
{
    try
    {
        PlayerLoopUtility::TryRegisterChildSystem(FrameLoopStep::Of<StepA>(), std::nullopt);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "parentSystem");
    }
    try
    {
        PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(FrameLoopStep{});
        FAIL() << "expected ArgumentException";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Child system type can't be null.");
    }
    try
    {
        PlayerLoopUtility::UnregisterSystem(std::nullopt);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "systemType");
    }
}

TEST_F(PlayerLoopUtilityTest, UnregisterRemovesEveryStepOfTheTypeWithItsChildren)
{
    RegisterThree();
    FrameLoopStep outer = FrameLoopStep::Of<Outer>();
    outer.children.push_back(FrameLoopStep::Of<StepB>());
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::PreUpdate>(outer));
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::PreLateUpdate>(FrameLoopStep::Of<StepB>()));

    EXPECT_TRUE(PlayerLoopUtility::UnregisterSystem(typeid(StepB)));
    EXPECT_EQ(host->ChildTypes<Phases::Update>(),
              (std::vector<std::type_index>{Type(typeid(StepA)), Type(typeid(StepC))}));
    EXPECT_TRUE(host->ChildTypes<Phases::PreLateUpdate>().empty());
    EXPECT_TRUE(host->GetCurrentPlayerLoop().children[3].children.at(0).children.empty());

    EXPECT_TRUE(PlayerLoopUtility::UnregisterSystem(typeid(Outer)));
    EXPECT_TRUE(host->ChildTypes<Phases::PreUpdate>().empty());
}

TEST_F(PlayerLoopUtilityTest, UnregisteringWhatIsNotThereInstallsNothing)
{
    RegisterThree();
    const int installs = host->installs;
    EXPECT_FALSE(PlayerLoopUtility::UnregisterSystem(typeid(Outer)));
    EXPECT_EQ(host->installs, installs);
}

TEST_F(PlayerLoopUtilityTest, AFailingStepIsLoggedAndTheFrameGoesOn)
{
    bool laterRan = false;
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(
        FrameLoopStep::Of<StepA>([] { throw Runtime::InvalidOperationException("broken step"); })));
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::PostLateUpdate>(
        FrameLoopStep::Of<StepB>([&] { laterRan = true; })));
    host->RunFrame();
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_NE(host->exceptions[0].find("broken step"), std::string::npos);
}

} // namespace
} // namespace Dunmarrow::LowLevel
