// bench-deps: playfab-local PkgConfig::HTTPLIB
// One login after another against tarn-backend on loopback, each on a new connection as the backend
// closes every connection after its answer: alone, and beside 60 idle connections held open the way a
// web page can hold them. "vs_alone" is the time of a login beside the idle connections divided by the
// time of one alone; idle connections that held the server's threads made it thousands of times slower.

#include "tools/playfab-local/local_backend.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

using PlayFabLocal::LocalBackend;
using PlayFabLocal::LocalBackendOptions;

const std::string LOGIN = R"({"TitleId":"B3NC","CustomId":"bench","CreateAccount":true})";

LocalBackend& SharedBackend()
{
    static LocalBackend s_backend = []
    {
        LocalBackendOptions options;
        options.apiTablePath =
            (std::filesystem::path{__FILE__}.parent_path().parent_path() / "assets/playfab-api/requests.json")
                .string();
        options.titleId = "B3NC";
        return LocalBackend{options};
    }();
    if (!s_backend.IsRunning())
    {
        s_backend.Start();
    }
    return s_backend;
}

// A connection that sends nothing, closed when dropped.
class IdleConnection
{
public:
    explicit IdleConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            throw std::runtime_error("cannot connect");
        }
    }
    IdleConnection(const IdleConnection&) = delete;
    IdleConnection& operator=(const IdleConnection&) = delete;
    ~IdleConnection() { ::close(_socket); }

private:
    int _socket;
};

double s_aloneSeconds = 0;

void Logins(benchmark::State& state)
{
    LocalBackend& backend = SharedBackend();
    std::vector<std::unique_ptr<IdleConnection>> idle;
    for (int64_t connection = 0; connection < state.range(0); ++connection)
    {
        idle.push_back(std::make_unique<IdleConnection>(backend.Port()));
    }
    httplib::Client client{backend.Url()};
    client.set_read_timeout(std::chrono::seconds{30});
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const httplib::Result answer = client.Post("/Client/LoginWithCustomID", LOGIN, "application/json");
        if (!answer || answer->status != 200)
        {
            state.SkipWithError("the login failed");
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                           static_cast<double>(state.iterations());
    if (state.range(0) == 0)
    {
        s_aloneSeconds = seconds;
    }
    else if (s_aloneSeconds > 0)
    {
        state.counters["vs_alone"] = seconds / s_aloneSeconds;
    }
}

// Short runs: the backend closes an idle connection after its keep-alive time of 5 seconds.
BENCHMARK(Logins)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

} // namespace
