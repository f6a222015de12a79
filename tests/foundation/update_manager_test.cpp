#include "foundation/update_manager.h"
#include "runtime/frame_loop_phases.h"
#include "tests/foundation/player_loop_host_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow
{
namespace
{

namespace Phases = Runtime::FrameLoopPhases;
using Testing::PlayerLoopHostTest;

using Manager = UpdateManager<std::string, Phases::Update>;

class UpdateManagerTest : public PlayerLoopHostTest
{
protected:
    bool StepInstalled() const
    {
        for (const auto& type : host->ChildTypes<Phases::Update>())
        {
            if (type == std::type_index(typeid(Manager)))
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> calls;
};

TEST_F(UpdateManagerTest, EveryItemIsUpdatedOncePerFrameInOrder)
{
    Manager manager([&](const std::string& item) { calls.push_back(item); });
    manager.Add("a");
    manager.Add("b");
    manager.Add("a");
    host->RunFrame();
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(manager.Count(), 2);
}

TEST_F(UpdateManagerTest, OneSharedStepIsInstalledExactlyWhileAManagerLives)
{
    EXPECT_FALSE(StepInstalled());
    {
        auto first = std::make_unique<Manager>([&](const std::string& item) { calls.push_back("1" + item); });
        Manager second([&](const std::string& item) { calls.push_back("2" + item); });
        first->Add("x");
        second.Add("y");
        EXPECT_EQ(host->ChildTypes<Phases::Update>().size(), 1u);
        first.reset();
        EXPECT_TRUE(StepInstalled());
        host->RunFrame();
        EXPECT_EQ(calls, std::vector<std::string>{"2y"});
    }
    EXPECT_FALSE(StepInstalled());
}

TEST_F(UpdateManagerTest, ItemRemovedByItsOwnCallbackStaysUntilTheUpdateEnds)
{
    Manager* self = nullptr;
    std::vector<int> countsSeen;
    Manager manager(
        [&](const std::string& item)
        {
            calls.push_back(item);
            if (item == "a")
            {
                self->Remove("a");
                countsSeen.push_back(self->Count());
            }
        });
    self = &manager;
    manager.Add("a");
    manager.Add("b");
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(countsSeen, std::vector<int>{1});
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(UpdateManagerTest, AddingTheSameItemTwiceDuringAnUpdateKeepsBoth)
{
    Manager* self = nullptr;
    int frame = 0;
    Manager manager(
        [&](const std::string& item)
        {
            calls.push_back(item);
            if (frame == 0)
            {
                self->Add("new");
                self->Add("new");
            }
        });
    self = &manager;
    manager.Add("a");
    host->RunFrame();
    frame = 1;
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "new", "new"}));
    EXPECT_EQ(manager.Count(), 3);
}

TEST_F(UpdateManagerTest, RemovingAnItemAddedDuringTheSameUpdateDoesNothing)
{
    Manager* self = nullptr;
    bool first = true;
    Manager manager(
        [&](const std::string& item)
        {
            calls.push_back(item);
            if (first)
            {
                first = false;
                self->Add("late");
                self->Remove("late");
            }
        });
    self = &manager;
    manager.Add("a");
    host->RunFrame();
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(UpdateManagerTest, DisposingTheLastManagerDuringItsStepUnregistersAfterTheStep)
{
    Manager* self = nullptr;
    bool installedDuringStep = false;
    Manager manager(
        [&](const std::string& item)
        {
            calls.push_back(item);
            self->Dispose();
            installedDuringStep = StepInstalled();
        });
    self = &manager;
    manager.Add("a");
    manager.Add("b");
    host->RunFrame();
    EXPECT_TRUE(installedDuringStep);
    EXPECT_FALSE(StepInstalled());
    EXPECT_EQ(calls, std::vector<std::string>{"a"}) << "a disposed manager runs nothing more";
}

TEST_F(UpdateManagerTest, ManagersMadeOrDestroyedDuringAStepTakeEffectAfterIt)
{
    std::unique_ptr<Manager> made;
    std::unique_ptr<Manager> doomed =
        std::make_unique<Manager>([&](const std::string&) { calls.push_back("doomed"); });
    Manager maker(
        [&](const std::string&)
        {
            calls.push_back("maker");
            if (!made)
            {
                made = std::make_unique<Manager>([&](const std::string&) { calls.push_back("made"); });
                made->Add("m");
                doomed.reset();
            }
        });
    doomed = std::make_unique<Manager>([&](const std::string&) { calls.push_back("doomed"); });
    maker.Add("x");
    doomed->Add("d");
    host->RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"maker"});
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"maker", "maker", "made"}));
}

TEST_F(UpdateManagerTest, FailingItemsAreLoggedAndTheOthersStillRun)
{
    Manager failing(
        [&](const std::string& item)
        {
            if (item == "bad")
            {
                throw Runtime::InvalidOperationException("bad item");
            }
            calls.push_back(item);
        });
    Manager other([&](const std::string& item) { calls.push_back("other " + item); });
    failing.Add("bad");
    failing.Add("good");
    other.Add("z");
    host->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"good", "other z"}));
    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_NE(host->exceptions[0].find("bad item"), std::string::npos);
}

TEST_F(UpdateManagerTest, InsertPositionChoosesWhereTheStepGoes)
{
    struct Earlier
    {
    };
    ASSERT_TRUE(LowLevel::PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(
        Runtime::FrameLoopStep::Of<Earlier>()));
    Manager::InsertPosition = LowLevel::PlayerLoopInsertionPosition::Back;
    {
        Manager manager([](const std::string&) {});
        EXPECT_EQ(host->ChildTypes<Phases::Update>().back(), std::type_index(typeid(Manager)));
    }
    Manager::InsertPosition = LowLevel::PlayerLoopInsertionPosition::Front;
    Manager manager([](const std::string&) {});
    EXPECT_EQ(host->ChildTypes<Phases::Update>().front(), std::type_index(typeid(Manager)));
}

TEST_F(UpdateManagerTest, MissingPhaseIsReportedAsAWarning)
{
    struct NoSuchPhase
    {
    };
    UpdateManager<int, NoSuchPhase> manager([](const int&) {});
    ASSERT_EQ(host->warnings.size(), 1u);
    EXPECT_EQ(host->warnings[0], "Failed to register update manager under " +
                                     LowLevel::TypeName(typeid(NoSuchPhase)) +
                                     ", update manager will not execute.");
}

TEST_F(UpdateManagerTest, EmptyCallbackIsRefused)
{
    try
    {
        Manager manager(nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "updateDelegate");
    }
    EXPECT_FALSE(StepInstalled());
}

} // namespace
} // namespace Dunmarrow
