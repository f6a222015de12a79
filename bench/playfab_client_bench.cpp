// bench-deps: corvex-playfab PkgConfig::HTTPLIB
// 1,000 sequential small requests to a loopback server: our backend client (libcurl's multi interface
// driven by the main-thread dispatcher, JSON envelope written and read) beside plain libcurl with one
// reused connection (timed in turn with ours on every iteration) and, for reference, plain libcurl with a
// new connection per request.
#include "bench/paired_run.h"
#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "runtime/main_thread_dispatcher.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

using namespace Dunmarrow::Corvex::PlayFab;

constexpr int REQUESTS = 1000;
const std::string ANSWER = R"({"code":200,"status":"OK","data":{"Time":"2024-03-01T12:00:00.123Z"}})";

/// A loopback server that answers every POST with a small GetTime envelope and keeps connections open.
class Server
{
public:
    Server()
    {
        _server.set_tcp_nodelay(true);
        _server.set_keep_alive_max_count(1'000'000);
        _server.Post(".*", [](const httplib::Request&, httplib::Response& response)
                     { response.set_content(ANSWER, "application/json"); });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server()
    {
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

Server& SharedServer()
{
    static Server s_server;
    return s_server;
}

size_t Collect(char* data, size_t size, size_t count, void* answer)
{
    static_cast<std::string*>(answer)->append(data, size * count);
    return size * count;
}

/// One plain POST with the same headers and body our client sends for GetTime.
void PlainPost(CURL* easy, curl_slist* headers, const std::string& url, std::string& answer)
{
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "{}");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    answer.clear();
    if (curl_easy_perform(easy) != CURLE_OK)
    {
        throw std::runtime_error("plain request failed");
    }
}

curl_slist* PlainHeaders()
{
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "X-PlayFabSDK: CorvexPlayFabClient-1.0.0");
    headers = curl_slist_append(headers, "X-Authorization: bench-ticket");
    return curl_slist_append(headers, "Expect:");
}

/// Our client's requests beside plain libcurl's over one reused connection, timed in turn;
/// "vs_curl" is ours' time over libcurl's.
void OurClient(benchmark::State& state)
{
    BackendStaticClient::Settings().TitleId = "BENCH";
    BackendStaticClient::Settings().Endpoint = SharedServer().Url();
    BackendClient client;
    client.AuthenticationContext()->ClientSessionTicket = "bench-ticket";
    auto& dispatcher = Runtime::MainThreadDispatcher::Instance();
    auto& transport = CurlMultiTransport::Shared();
    const std::string url = SharedServer().Url() + "/Client/GetTime";
    curl_slist* headers = PlainHeaders();
    CURL* easy = curl_easy_init();
    std::string answer;
    Bench::RunPaired(
        state, "curl", Bench::Ratio::Time,
        [&]
        {
            for (int request = 0; request < REQUESTS; ++request)
            {
                bool done = false;
                client.Call<Backend::GetTime>(
                    {},
                    [&done](const Backend::GetTimeResult& result)
                    {
                        done = true;
                        benchmark::DoNotOptimize(result.Time);
                    },
                    [](const BackendError& error) { throw std::runtime_error(error.GenerateErrorReport()); });
                while (!done)
                {
                    transport.WaitForActivity(Runtime::TimeSpan::FromMilliseconds(5));
                    dispatcher.Pump();
                }
            }
        },
        [&]
        {
            for (int request = 0; request < REQUESTS; ++request)
            {
                PlainPost(easy, headers, url, answer);
            }
        });
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    transport.CloseIdleConnections();
    state.counters["requests/s"] =
        benchmark::Counter(REQUESTS, benchmark::Counter::kIsIterationInvariantRate);
}

/// For reference: plain libcurl with a new connection per request.
void PlainCurlNewConnection(benchmark::State& state)
{
    const std::string url = SharedServer().Url() + "/Client/GetTime";
    curl_slist* headers = PlainHeaders();
    std::string answer;
    for (auto _ : state)
    {
        for (int request = 0; request < REQUESTS; ++request)
        {
            CURL* easy = curl_easy_init();
            PlainPost(easy, headers, url, answer);
            curl_easy_cleanup(easy);
        }
    }
    curl_slist_free_all(headers);
    state.counters["requests/s"] =
        benchmark::Counter(REQUESTS, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(OurClient)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainCurlNewConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
