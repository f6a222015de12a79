#include "tests/corvex-playfab/client/loopback_server.h"

#include <chrono>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>())
{
    Start("http");
}

LoopbackServer::LoopbackServer(const std::string& certificatePath, const std::string& keyPath)
    : _server(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str()))
{
    Start("https");
}

void LoopbackServer::Start(const std::string& scheme)
{
    _scheme = scheme;
    _server->set_tcp_nodelay(true);
    _server->Post(".*",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      std::lock_guard lock(_mutex);
                      ++_requests;
                      _clientPorts.insert(request.remote_port);
                      response.status = _status;
                      response.set_content(_body, "application/json");
                  });
    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer()
{
    _server->stop();
    _thread.join();
}

void LoopbackServer::Answer(int status, std::string body)
{
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
}

std::string LoopbackServer::Url() const
{
    return _scheme + "://127.0.0.1:" + std::to_string(_port);
}

std::set<int> LoopbackServer::ClientPorts() const
{
    std::lock_guard lock(_mutex);
    return _clientPorts;
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
