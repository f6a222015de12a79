#pragma once

#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/time/corvex_time.h"
#include "corvex/time/head_request.h"
#include "runtime/task_completion_source.h"
#include "runtime/time_span.h"
#include "runtime/type_info.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex
{

/// Identifies the frame step that resolves the network time requests of every `HttpDateTime`.
struct HttpTimeSystem
{
};

/// Time from the "Date" header of ordinary web servers. A query sends HEAD requests to the source
/// addresses (to the one that answered last, once there is one), takes the first usable answer in address
/// order, and retries every address once with 30-second timeouts when the first wave yields nothing.
/// Between queries the time is predicted from the last answer plus the engine's real time elapsed since,
/// so changing the device clock does not move it. One query is in flight at a time and all callers share
/// it, with the first caller's cancellation token. Requests are polled once per frame at the end of the
/// engine's update phase, on the main thread. Always held by `std::shared_ptr`.
class HttpDateTime final : public Runtime::Object,
                           public ICorvexTime,
                           public std::enable_shared_from_this<HttpDateTime>
{
public:
    using RuntimeType = Runtime::TypeDescription<HttpDateTime, Runtime::Bases<ICorvexTime>,
                                                 Runtime::Constructor<Logging::ILoggerFactory>>;

    /// The timeout of the retry wave's requests, in seconds.
    static constexpr int RetryTimeout = 30;

    /// No source addresses, a 10-second timeout; logs through `loggerFactory` when one is given.
    explicit HttpDateTime(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory);

    /// The addresses to ask, in order of preference.
    std::vector<std::string>& SourceUrls() { return _sourceUrls; }
    /// The timeout of the first wave's requests, rounded up to whole seconds when they are sent.
    Runtime::TimeSpan Timeout() const { return _timeout; }
    /// Zero or less fails with an out-of-range error naming `value`.
    void SetTimeout(Runtime::TimeSpan value);

    /// The predicted time when `localPredicted` and a server time has been received; otherwise the result
    /// of a server query. Fails with "No source URLs are set." without addresses, and with
    /// `HttpRequestException` "Failed to get time from all sources." when both waves yield nothing.
    Runtime::Task<Runtime::DateTimeOffset>
    GetUtcTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) override;
    /// The same in the device's local time zone.
    Runtime::Task<Runtime::DateTimeOffset>
    GetTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) override;

private:
    // One wave of requests of one query.
    struct Context
    {
        std::shared_ptr<HttpDateTime> Owner;
        std::vector<std::unique_ptr<HeadRequest>> Requests;
        Runtime::TaskCompletionSource<Runtime::DateTimeOffset> Task;
        Runtime::CancellationToken CancellationToken;
        bool IsRetry = false;
    };

    static std::vector<Context>& s_httpRequests();
    static void OnPlayerLoopUpdate();
    static void EnsureFrameStep();
    // Settles the context at `index` if its wave has an answer, has failed or was cancelled.
    static void Resolve(std::vector<Context>& contexts, size_t index);
    static std::optional<Runtime::DateTimeOffset> TryExtractTime(const HeadRequest& request);
    static Runtime::Task<Runtime::DateTimeOffset> ToLocal(Runtime::Task<Runtime::DateTimeOffset> utc);

    std::optional<Runtime::DateTimeOffset> TryGetLocalPredictedUtcTime() const;
    Runtime::Task<Runtime::DateTimeOffset> GetHttpServerUtcTime(Runtime::CancellationToken cancellationToken);
    std::vector<std::unique_ptr<HeadRequest>> SendWave(const std::vector<std::string>& urls,
                                                       int timeoutSeconds) const;

    std::shared_ptr<Logging::ILogger> _logger;
    std::vector<std::string> _sourceUrls;
    std::optional<std::string> _preferredSourceUrl;
    Runtime::TimeSpan _timeout = Runtime::TimeSpan::FromSeconds(10);
    std::optional<Runtime::DateTimeOffset> _latestServerTimeUtc;
    double _latestServerTimeReceivedTime = 0;
    Runtime::Task<Runtime::DateTimeOffset> _pendingServerTask;
};

} // namespace Dunmarrow::Corvex
