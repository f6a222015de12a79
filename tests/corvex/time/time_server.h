#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Dunmarrow::Corvex::Testing
{

/// A web server on loopback that answers every request to "/" the way the test says: a chosen "Date"
/// header (or none), a status, a delay and a condition to wait for. Counts the requests it got.
class TimeServer
{
public:
    struct Answer
    {
        int status = 200;
        /// The "Date" header; none when `sendDate` is false.
        std::string date = "Tue, 15 Nov 1994 08:12:31 GMT";
        bool sendDate = true;
        std::chrono::milliseconds delay{0};
        /// When set, the answer waits (up to 20 seconds) until this holds.
        std::function<bool()> holdUntil;
    };

    TimeServer()
    {
        _server.Get("/",
                    [this](const httplib::Request&, httplib::Response& response)
                    {
                        ++requests;
                        const Answer answer = Current();
                        std::unique_lock lock(_mutex);
                        const auto holdEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                        while (answer.holdUntil && !_stopped && !answer.holdUntil() &&
                               std::chrono::steady_clock::now() < holdEnd)
                        {
                            _stopping.wait_for(lock, std::chrono::milliseconds(1));
                        }
                        // Waits out the delay unless the server is being stopped.
                        _stopping.wait_for(lock, answer.delay, [this] { return _stopped; });
                        response.status = answer.status;
                        if (answer.sendDate)
                        {
                            response.set_header("Date", answer.date);
                        }
                    });
        // One request per connection, so that stopping never waits for an idle connection to time out.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~TimeServer() { Stop(); }

    /// Stops answering; the address then refuses connections.
    void Stop()
    {
        {
            std::lock_guard lock(_mutex);
            _stopped = true;
        }
        _stopping.notify_all();
        _server.stop();
        if (_thread.joinable())
        {
            _thread.join();
        }
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void Set(Answer answer)
    {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }

    std::atomic<int> requests = 0;

private:
    Answer Current()
    {
        std::lock_guard lock(_mutex);
        return _answer;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
    Answer _answer;
};

} // namespace Dunmarrow::Corvex::Testing
