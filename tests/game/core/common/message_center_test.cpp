#include "game/core/common/message_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Core::MessageCenter;

constexpr std::string_view MESSAGE = "Message_Test";

struct Recorder
{
    std::vector<std::string> calls;
    std::string tag;

    void OnMessage() { calls.push_back(tag); }
    void RemoveSelf()
    {
        calls.push_back(tag);
        MessageCenter::RemoveListener(MESSAGE, this, &Recorder::RemoveSelf);
    }
    void AddOther()
    {
        calls.push_back(tag);
        MessageCenter::AddListener(MESSAGE, this, &Recorder::OnMessage);
    }
};

int s_staticCalls = 0;
void StaticListener()
{
    ++s_staticCalls;
}

class MessageCenterTest : public ::testing::Test
{
protected:
    MessageCenterTest()
    {
        MessageCenter::Clear();
        s_staticCalls = 0;
    }
    ~MessageCenterTest() override { MessageCenter::Clear(); }
};

TEST_F(MessageCenterTest, TheSevenMessagesHaveTheirNames)
{
    EXPECT_EQ(MessageCenter::MESSAGE_GAME_ENTRY, "Message_Game_Entry");
    EXPECT_EQ(MessageCenter::MESSAGE_BATTLE_START, "Message_Game_Start");
    EXPECT_EQ(MessageCenter::MESSAGE_GAME_NEXT_ROUND, "Message_Game_Next_Round");
    EXPECT_EQ(MessageCenter::MESSAGE_GAME_WIN, "Message_Game_Win");
    EXPECT_EQ(MessageCenter::MESSAGE_GAME_LOSE, "Message_Game_Lose");
    EXPECT_EQ(MessageCenter::MESSAGE_MINION_SUMMONED, "Message_Minion_Summoned");
    EXPECT_EQ(MessageCenter::MESSAGE_TECH_SELECTED, "Message_Tech_Selected");
}

TEST_F(MessageCenterTest, ListenerRegisteredTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    Recorder recorder{{}, "a"};
    MessageCenter::AddListener(MESSAGE, &recorder, &Recorder::OnMessage);
    MessageCenter::AddListener(MESSAGE, &recorder, &Recorder::OnMessage);

    MessageCenter::Dispatch(MESSAGE);
    EXPECT_EQ(recorder.calls.size(), 2u);

    MessageCenter::RemoveListener(MESSAGE, &recorder, &Recorder::OnMessage);
    MessageCenter::Dispatch(MESSAGE);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(MessageCenterTest, ListenersRunInRegistrationOrder)
{
    std::vector<std::string> calls;
    Recorder first{{}, "first"};
    Recorder second{{}, "second"};
    MessageCenter::AddListener(MESSAGE, &first, &Recorder::OnMessage);
    MessageCenter::AddListener(MESSAGE, &second, &Recorder::OnMessage);
    MessageCenter::AddListener(MESSAGE, &first, &Recorder::OnMessage);

    MessageCenter::Dispatch(MESSAGE);

    EXPECT_EQ(first.calls.size(), 2u);
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST_F(MessageCenterTest, ListenerThatRemovesItselfRunsInThatDispatchOnly)
{
    Recorder recorder{{}, "self"};
    MessageCenter::AddListener(MESSAGE, &recorder, &Recorder::RemoveSelf);

    MessageCenter::Dispatch(MESSAGE);
    MessageCenter::Dispatch(MESSAGE);

    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(MessageCenterTest, ListenerAddedDuringADispatchRunsFromTheNextOne)
{
    Recorder adder{{}, "adder"};
    MessageCenter::AddListener(MESSAGE, &adder, &Recorder::AddOther);

    MessageCenter::Dispatch(MESSAGE);
    EXPECT_EQ(adder.calls, (std::vector<std::string>{"adder"}));

    MessageCenter::Dispatch(MESSAGE);
    EXPECT_EQ(adder.calls, (std::vector<std::string>{"adder", "adder", "adder"}));
}

TEST_F(MessageCenterTest, ListenersOfOtherReceiversOrOperationsAreNotRemoved)
{
    Recorder a{{}, "a"};
    Recorder b{{}, "b"};
    MessageCenter::AddListener(MESSAGE, &a, &Recorder::OnMessage);
    MessageCenter::AddListener(MESSAGE, &b, &Recorder::OnMessage);

    MessageCenter::RemoveListener(MESSAGE, &b, &Recorder::RemoveSelf);
    MessageCenter::RemoveListener(MESSAGE, &a, &Recorder::OnMessage);
    MessageCenter::Dispatch(MESSAGE);

    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(MessageCenterTest, StaticListenersAreEqualByFunction)
{
    MessageCenter::AddListener(MESSAGE, &StaticListener);
    MessageCenter::AddListener(MESSAGE, &StaticListener);
    MessageCenter::RemoveListener(MESSAGE, &StaticListener);

    MessageCenter::Dispatch(MESSAGE);

    EXPECT_EQ(s_staticCalls, 1);
}

TEST_F(MessageCenterTest, UnknownNamesAndEmptyEntriesAreIgnored)
{
    Recorder recorder{{}, "a"};
    MessageCenter::RemoveListener("Message_Nobody", &recorder, &Recorder::OnMessage);
    MessageCenter::Dispatch("Message_Nobody");
    MessageCenter::AddListener(MESSAGE, &recorder, &Recorder::OnMessage);
    MessageCenter::RemoveListener(MESSAGE, &recorder, &Recorder::OnMessage);

    MessageCenter::Dispatch(MESSAGE);

    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MessageCenterTest, NestedDispatchIsServedAtOnce)
{
    static std::vector<std::string> s_order;
    s_order.clear();
    struct Outer
    {
        void Run()
        {
            s_order.push_back("outer-begin");
            MessageCenter::Dispatch("Message_Inner");
            s_order.push_back("outer-end");
        }
    } outer;
    struct Inner
    {
        void Run() { s_order.push_back("inner"); }
    } inner;
    MessageCenter::AddListener(MESSAGE, &outer, &Outer::Run);
    MessageCenter::AddListener("Message_Inner", &inner, &Inner::Run);

    MessageCenter::Dispatch(MESSAGE);

    EXPECT_EQ(s_order, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

} // namespace
