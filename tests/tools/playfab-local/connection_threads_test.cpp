#include "tests/tools/playfab-local/backend_fixture.h"
#include "tools/playfab-local/connection_threads.h"

#include <condition_variable>
#include <mutex>

namespace PlayFabLocal::Testing
{
namespace
{

TEST_F(BackendTest, SixtyIdleConnectionsDoNotHoldUpARealRequest)
{
    std::vector<std::unique_ptr<RawConnection>> idle;
    unsigned retries = 0;
    for (int connection = 0; connection < 60; ++connection)
    {
        idle.push_back(std::make_unique<RawConnection>(backend->Port()));
        retries += idle.back()->Retransmissions();
    }
    httplib::Client client{backend->Url()};
    // Far more than an answer takes even on a loaded machine, and less than the keep-alive time
    // for which a server thread waits for an idle connection's request.
    client.set_connection_timeout(std::chrono::seconds{4});
    client.set_read_timeout(std::chrono::seconds{4});

    const httplib::Result answer =
        client.Post("/Client/LoginWithCustomID",
                    R"({"TitleId":"T35T","CustomId":"player","CreateAccount":true})", "application/json");

    EXPECT_EQ(retries, 0u) << "connection requests were dropped and sent again a second later";
    ASSERT_TRUE(answer) << "no answer beside 60 idle connections: " << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
}

// Work that holds its thread until released.
class Gate
{
public:
    std::function<void()> Work()
    {
        return [this]
        {
            std::unique_lock lock{_mutex};
            ++_started;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _open; });
        };
    }
    bool AwaitStarted(int count)
    {
        std::unique_lock lock{_mutex};
        return _changed.wait_for(lock, std::chrono::seconds{20}, [&] { return _started >= count; });
    }
    int Started()
    {
        std::lock_guard lock{_mutex};
        return _started;
    }
    void Open()
    {
        std::lock_guard lock{_mutex};
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _started = 0;
    bool _open = false;
};

TEST(ConnectionThreadsTest, EveryPieceOfWorkGetsAThreadUpToTheLimitAndTheRestWaitForOne)
{
    Gate gate;
    ConnectionThreads threads{3};
    for (int piece = 0; piece < 5; ++piece)
    {
        threads.enqueue(gate.Work());
    }
    ASSERT_TRUE(gate.AwaitStarted(3));
    // The three threads are held, so nothing else can have started.
    EXPECT_EQ(gate.Started(), 3);
    gate.Open();
    EXPECT_TRUE(gate.AwaitStarted(5));
    threads.shutdown();
}

TEST(ConnectionThreadsTest, ShutdownRunsTheWorkStillQueued)
{
    Gate gate;
    int ran = 0;
    ConnectionThreads threads{1};
    threads.enqueue(gate.Work());
    threads.enqueue([&] { ++ran; });
    threads.enqueue([&] { ++ran; });
    ASSERT_TRUE(gate.AwaitStarted(1));
    gate.Open();
    threads.shutdown();
    EXPECT_EQ(ran, 2);
    threads.shutdown();
}

} // namespace
} // namespace PlayFabLocal::Testing
