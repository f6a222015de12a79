#pragma once

#include "runtime/main_thread_dispatcher.h"
#include "runtime/time_span.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// One HTTP POST. The transport keeps no reference to it after `Post`.
struct HttpPost
{
    std::string Url;
    /// Extra header lines, "Name: value".
    std::vector<std::string> Headers;
    std::string Body;
    /// The longest the whole exchange may take, connection included.
    Runtime::TimeSpan Timeout = Runtime::TimeSpan::FromSeconds(15);
    /// The largest answer body accepted, in bytes.
    size_t MaxAnswerBytes = 8 * 1024 * 1024;
};

/// How an HTTP exchange ended.
struct HttpAnswer
{
    /// Empty when an answer came; otherwise why none did (no connection, TLS failure, timeout, an answer
    /// over the size limit).
    std::string TransportError;
    /// The HTTP status of the answer; 0 when none came.
    long Status = 0;
    std::string Body;
};

/// HTTP over libcurl's multi interface, driven from the main-thread dispatcher: transfers advance on each
/// pump (no threads of our own), completions run on the main thread, and connections stay open for reuse
/// across requests. TLS peer and host verification is always on; only http and https are spoken and
/// redirects are not followed. Main thread only.
class CurlMultiTransport
{
public:
    /// The process-wide transport that every backend client shares, so that they share connections.
    static CurlMultiTransport& Shared();

    CurlMultiTransport();
    ~CurlMultiTransport();
    CurlMultiTransport(const CurlMultiTransport&) = delete;
    CurlMultiTransport& operator=(const CurlMultiTransport&) = delete;

    /// Starts the exchange; `onDone` runs exactly once, on a later pump, never inside this call. Transfers
    /// still running when the transport is destroyed are dropped without a call.
    void Post(HttpPost post, std::function<void(HttpAnswer)> onDone);

    /// How many exchanges are in flight.
    size_t ActiveCount() const;

    /// Closes the connections kept open for reuse; does nothing while an exchange is in flight. For use
    /// before the far end goes away on purpose (a local backend being stopped), which otherwise has to wait
    /// for idle connections to time out.
    void CloseIdleConnections();

    /// Blocks for at most `timeout` until a transfer has network activity; returns at once when none is in
    /// flight. For loops that pump the dispatcher without a frame clock (tools, benchmarks).
    void WaitForActivity(Runtime::TimeSpan timeout);

private:
    struct Transfer;
    struct Handles;

    static void* NewEasyHandle();
    void Poll();
    void Drive();

    std::unique_ptr<Handles> _handles;
    std::vector<std::unique_ptr<Transfer>> _active;
    Runtime::MainThreadDispatcher::PollerId _poller = 0;
    /// How many transfers curl still runs, as its last perform said.
    int _running = 0;
};

} // namespace Dunmarrow::Corvex::PlayFab
