#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// An HTTP (or, with a certificate, HTTPS) server on a free loopback port that answers every POST with one
/// configured body, on its own thread. It remembers the client ports it was reached from.
class LoopbackServer
{
public:
    /// Plain HTTP.
    LoopbackServer();
    /// HTTPS with the certificate and key files given.
    LoopbackServer(const std::string& certificatePath, const std::string& keyPath);
    ~LoopbackServer();

    /// What every POST is answered with.
    void Answer(int status, std::string body);

    std::string Url() const;
    int Requests() const { return _requests; }
    /// The distinct client ports requests came from: one per connection.
    std::set<int> ClientPorts() const;

private:
    void Start(const std::string& scheme);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::string _scheme;
    int _port = 0;
    mutable std::mutex _mutex;
    int _status = 200;
    std::string _body;
    std::set<int> _clientPorts;
    std::atomic<int> _requests = 0;
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing
