#include "runtime/atomic_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Runtime
{
namespace
{

TEST(AtomicEventTest, HandlersRunInOrderOverTheListOfTheMomentOfRaising)
{
    AtomicEvent<int> event;
    std::vector<int> calls;
    AtomicEvent<int>::HandlerId second = 0;
    event.Add([&](int value) { calls.push_back(value); });
    second = event.Add(
        [&](int value)
        {
            calls.push_back(10 * value);
            event.Remove(second);
            event.Add([&](int late) { calls.push_back(100 * late); });
        });

    event.Invoke(1);
    event.Invoke(2);

    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2, 200}));
    EXPECT_FALSE(event.Remove(second));
    EXPECT_EQ(event.Count(), 2U);
}

TEST(AtomicEventTest, AddingAndRemovingFromManyThreadsLosesNoChange)
{
    constexpr int THREADS = 4;
    constexpr int HANDLERS = 500;
    AtomicEvent<> event;
    std::atomic<int> calls{0};
    const AtomicEvent<>::HandlerId kept = event.Add([&] { ++calls; });
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&]
            {
                std::vector<AtomicEvent<>::HandlerId> mine;
                for (int i = 0; i < HANDLERS; ++i)
                {
                    mine.push_back(event.Add([&] { ++calls; }));
                    event.Invoke();
                }
                for (const auto id : mine)
                {
                    EXPECT_TRUE(event.Remove(id));
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }

    EXPECT_EQ(event.Count(), 1U);
    calls = 0;
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Remove(kept));
}

} // namespace
} // namespace Runtime
