#include "foundation/pause_manager.h"
#include "runtime/task_completion_source.h"
#include "tests/foundation/player_loop_host_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Dunmarrow
{
namespace
{

struct Marker : Runtime::Object
{
};

class PauseManagerTest : public Testing::PlayerLoopHostTest
{
protected:
    // Records every notification as "<name>:<paused>" and the context it came with.
    void Listen(PauseManager& manager)
    {
        auto record = [this](const char* name)
        {
            return [this, name](PauseManager& source, const std::shared_ptr<Runtime::Object>& context)
            {
                events.push_back(std::string(name) + ":" + (source.IsPaused() ? "paused" : "running"));
                contexts.push_back(context);
            };
        };
        manager.PauseStateChanged.Add(record("changed"));
        manager.Paused.Add(record("paused"));
        manager.Resumed.Add(record("resumed"));
    }

    std::vector<std::string> events;
    std::vector<std::shared_ptr<Runtime::Object>> contexts;
};

TEST_F(PauseManagerTest, PauseAndResumeNotifyInOrderWithTheContext)
{
    auto manager = std::make_shared<PauseManager>();
    Listen(*manager);
    auto context = std::make_shared<Marker>();
    EXPECT_TRUE(manager->PauseAsync(context).Result());
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_FALSE(manager->ResumeAsync().Result());
    EXPECT_EQ(events, (std::vector<std::string>{"changed:paused", "paused:paused", "changed:running",
                                                "resumed:running"}));
    EXPECT_EQ(contexts[0], context);
    EXPECT_EQ(contexts[1], context);
    EXPECT_EQ(contexts[2], nullptr);
}

TEST_F(PauseManagerTest, PausingTwiceOrResumingWhileRunningChangesAndNotifiesNothing)
{
    auto manager = std::make_shared<PauseManager>();
    Listen(*manager);
    EXPECT_FALSE(manager->ResumeAsync().Result());
    EXPECT_TRUE(manager->PauseAsync().Result());
    EXPECT_TRUE(manager->PauseAsync().Result());
    EXPECT_EQ(events.size(), 2u);
}

// A manager whose change is decided by the test: it may refuse, fail, be cancelled or take its time.
class ControlledPauseManager : public PauseManager
{
public:
    Runtime::Task<bool> SetPauseStateAsync(bool isPaused, std::shared_ptr<Runtime::Object>,
                                           Runtime::CancellationToken) override
    {
        requested.push_back(isPaused);
        return pending.Task();
    }

    Runtime::TaskCompletionSource<bool> pending;
    std::vector<bool> requested;
};

TEST_F(PauseManagerTest, StateChangesOnlyWhenTheChangeCompletes)
{
    auto manager = std::make_shared<ControlledPauseManager>();
    Listen(*manager);
    const Runtime::Task<bool> pausing = manager->PauseAsync();
    EXPECT_FALSE(pausing.IsCompleted());
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_TRUE(events.empty());
    manager->pending.SetResult(true);
    EXPECT_TRUE(pausing.Result());
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PauseManagerTest, RefusedChangeKeepsTheStateAndNotifiesNothing)
{
    auto manager = std::make_shared<ControlledPauseManager>();
    Listen(*manager);
    manager->pending.SetResult(false);
    EXPECT_FALSE(manager->PauseAsync().Result());
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_TRUE(events.empty());
}

TEST_F(PauseManagerTest, FailedChangeIsLoggedAndKeepsTheState)
{
    auto manager = std::make_shared<ControlledPauseManager>();
    Listen(*manager);
    manager->pending.SetException(
        std::make_exception_ptr(Runtime::InvalidOperationException("no pause today")));
    EXPECT_FALSE(manager->PauseAsync().Result());
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_NE(host->exceptions[0].find("no pause today"), std::string::npos);
}

TEST_F(PauseManagerTest, CancelledChangeReachesTheCaller)
{
    auto manager = std::make_shared<ControlledPauseManager>();
    manager->pending.SetCanceled();
    const Runtime::Task<bool> pausing = manager->PauseAsync();
    EXPECT_TRUE(pausing.IsCanceled());
    EXPECT_TRUE(host->exceptions.empty());
}

TEST_F(PauseManagerTest, FailingHandlerSkipsTheRestOfItsNotificationOnly)
{
    auto manager = std::make_shared<PauseManager>();
    manager->PauseStateChanged.Add([](PauseManager&, const auto&)
                                   { throw Runtime::InvalidOperationException("oops"); });
    manager->PauseStateChanged.Add([this](PauseManager&, const auto&) { events.push_back("skipped"); });
    manager->Paused.Add([this](PauseManager&, const auto&) { events.push_back("paused"); });
    EXPECT_TRUE(manager->PauseAsync().Result());
    EXPECT_EQ(events, std::vector<std::string>{"paused"});
    EXPECT_EQ(host->exceptions.size(), 1u);
}

TEST_F(PauseManagerTest, RemovedHandlersAreNotCalled)
{
    auto manager = std::make_shared<PauseManager>();
    const auto id = manager->Paused.Add([this](PauseManager&, const auto&) { events.push_back("first"); });
    manager->Paused.Add([this](PauseManager&, const auto&) { events.push_back("second"); });
    EXPECT_TRUE(manager->Paused.Remove(id));
    EXPECT_FALSE(manager->Paused.Remove(id));
    manager->Pause();
    EXPECT_EQ(events, std::vector<std::string>{"second"});
}

TEST_F(PauseManagerTest, HandlersAddedAndRemovedFromManyThreadsAreAllAccountedFor)
{
    auto manager = std::make_shared<PauseManager>();
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 200;
    std::atomic<int> calls = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&]
            {
                for (int index = 0; index < PER_THREAD; ++index)
                {
                    const auto id = manager->Paused.Add([&](PauseManager&, const auto&) { ++calls; });
                    if (index % 2 == 0)
                    {
                        manager->Paused.Remove(id);
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(manager->Paused.Count(), static_cast<size_t>(THREADS * PER_THREAD / 2));
    manager->Pause();
    EXPECT_EQ(calls, THREADS * PER_THREAD / 2);
}

TEST_F(PauseManagerTest, CurrentIsReplacedAndResetToAFreshManager)
{
    auto mine = std::make_shared<PauseManager>();
    PauseManager::SetCurrentPauseManager(mine);
    EXPECT_EQ(PauseManager::Current(), mine);
    mine->Pause();
    PauseManager::SetCurrentPauseManager(nullptr);
    EXPECT_NE(PauseManager::Current(), mine);
    EXPECT_FALSE(PauseManager::Current()->IsPaused());
}

} // namespace
} // namespace Dunmarrow
