#include "runtime/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Runtime::Event;

namespace
{

struct Recorder
{
    std::vector<std::string>* log;
    std::string name;
    Event<>* event = nullptr;

    void Hear() { log->push_back(name); }
    void Other() { log->push_back(name + "-other"); }
    void HearAndLeave()
    {
        log->push_back(name);
        event->Remove(this, &Recorder::HearAndLeave);
    }
};

} // namespace

TEST(Event, RemovingAnEqualListenerRemovesOnlyTheMostRecentRegistration)
{
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    Event<> event;
    event.Add(&a, &Recorder::Hear);
    event.Add(&b, &Recorder::Hear);
    event.Add(&a, &Recorder::Hear);
    event.Add(&a, &Recorder::Other);

    EXPECT_TRUE(event.Remove(&a, &Recorder::Hear));
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-other"}));
    EXPECT_FALSE(event.Remove(&b, &Recorder::Other)) << "same receiver, other member: not equal";
}

TEST(Event, ListenerThatRemovesItselfIsCalledInThatCallOnly)
{
    std::vector<std::string> log;
    Event<> event;
    Recorder leaving{&log, "leaving", &event};
    Recorder staying{&log, "staying"};
    event.Add(&leaving, &Recorder::HearAndLeave);
    event.Add(&staying, &Recorder::Hear);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"leaving", "staying", "staying"}));
}

TEST(Event, CallablesAreRemovedByTheirIdAndArgumentsReachEveryListener)
{
    Event<int> event;
    int sum = 0;
    const auto id = event.Add([&](int value) { sum += value; });
    event.Add([&](int value) { sum += 10 * value; });
    event.Invoke(2);
    EXPECT_TRUE(event.Remove(id));
    event.Invoke(1);
    EXPECT_EQ(sum, 2 + 20 + 10);
}
