#include "corvex/time/http_date_time.h"

#include "corvex/time/http_request_exception.h"
#include "foundation/low_level/player_loop_host.h"
#include "foundation/low_level/player_loop_utility.h"
#include "runtime/errors.h"
#include "runtime/frame_loop_phases.h"

#include <climits>

namespace Dunmarrow::Corvex
{
namespace
{

using LowLevel::PlayerLoopHost;

int WholeSecondsRoundedUp(Runtime::TimeSpan span)
{
    const int64_t seconds =
        (span.Ticks() + Runtime::TimeSpan::TICKS_PER_SECOND - 1) / Runtime::TimeSpan::TICKS_PER_SECOND;
    return static_cast<int>(std::min<int64_t>(seconds, INT_MAX));
}

} // namespace

HttpDateTime::HttpDateTime(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory)
{
    if (loggerFactory)
    {
        _logger = loggerFactory->CreateLogger<HttpDateTime>();
    }
}

void HttpDateTime::SetTimeout(Runtime::TimeSpan value)
{
    if (value <= Runtime::TimeSpan::Zero())
    {
        throw Runtime::ArgumentOutOfRangeException("value");
    }
    _timeout = value;
}

Runtime::Task<Runtime::DateTimeOffset>
HttpDateTime::GetUtcTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken)
{
    if (localPredicted)
    {
        if (const auto predicted = TryGetLocalPredictedUtcTime())
        {
            return Runtime::Task<Runtime::DateTimeOffset>::FromResult(*predicted);
        }
    }
    return GetHttpServerUtcTime(std::move(cancellationToken));
}

Runtime::Task<Runtime::DateTimeOffset>
HttpDateTime::GetTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken)
{
    return ToLocal(GetUtcTimeAsync(localPredicted, std::move(cancellationToken)));
}

Runtime::Task<Runtime::DateTimeOffset> HttpDateTime::ToLocal(Runtime::Task<Runtime::DateTimeOffset> utc)
{
    co_return (co_await utc).ToLocalTime();
}

std::optional<Runtime::DateTimeOffset> HttpDateTime::TryGetLocalPredictedUtcTime() const
{
    if (!_latestServerTimeUtc)
    {
        return std::nullopt;
    }
    const double elapsed = PlayerLoopHost::Current().RealtimeSinceStartup() - _latestServerTimeReceivedTime;
    return *_latestServerTimeUtc + Runtime::TimeSpan::FromSeconds(elapsed);
}

Runtime::Task<Runtime::DateTimeOffset>
HttpDateTime::GetHttpServerUtcTime(Runtime::CancellationToken cancellationToken)
{
    if (_sourceUrls.empty())
    {
        return Runtime::Task<Runtime::DateTimeOffset>::FromException(
            Runtime::InvalidOperationException("No source URLs are set."));
    }
    if (_pendingServerTask.IsValid())
    {
        return _pendingServerTask;
    }
    EnsureFrameStep();
    const int timeoutSeconds = WholeSecondsRoundedUp(_timeout);
    Context context{shared_from_this(),
                    _preferredSourceUrl ? SendWave({*_preferredSourceUrl}, timeoutSeconds)
                                        : SendWave(_sourceUrls, timeoutSeconds),
                    {},
                    std::move(cancellationToken),
                    false};
    _pendingServerTask = context.Task.Task();
    s_httpRequests().push_back(std::move(context));
    return _pendingServerTask;
}

std::vector<std::unique_ptr<HeadRequest>> HttpDateTime::SendWave(const std::vector<std::string>& urls,
                                                                 int timeoutSeconds) const
{
    std::vector<std::unique_ptr<HeadRequest>> requests;
    for (const std::string& url : urls)
    {
        requests.push_back(std::make_unique<HeadRequest>(url, timeoutSeconds));
    }
    return requests;
}

std::vector<HttpDateTime::Context>& HttpDateTime::s_httpRequests()
{
    static std::vector<Context> s_contexts;
    return s_contexts;
}

void HttpDateTime::EnsureFrameStep()
{
    // One step serves every instance; it is put back if the installed frame loop no longer has it.
    LowLevel::IPlayerLoopHost& host = PlayerLoopHost::Current();
    if (host.GetCurrentPlayerLoop().Find(typeid(HttpTimeSystem)) != nullptr)
    {
        return;
    }
    if (!LowLevel::PlayerLoopUtility::TryRegisterChildSystem<Runtime::FrameLoopPhases::Update>(
            Runtime::FrameLoopStep::Of<HttpTimeSystem>(&OnPlayerLoopUpdate),
            LowLevel::PlayerLoopInsertionPosition::Back))
    {
        host.LogError("Failed to register HttpTimeSystem");
    }
}

void HttpDateTime::OnPlayerLoopUpdate()
{
    HeadRequest::PollAll();
    std::vector<Context>& contexts = s_httpRequests();
    // From the last to the first: a context that ends is taken out before its task completes, and what
    // the continuations add goes to the end, so the entries still to visit stay where they are.
    for (size_t index = contexts.size(); index-- > 0;)
    {
        Resolve(contexts, index);
    }
}

void HttpDateTime::Resolve(std::vector<Context>& contexts, size_t index)
{
    Context& context = contexts[index];
    const auto takeOut = [&]
    {
        Context done = std::move(context);
        contexts.erase(contexts.begin() + static_cast<std::ptrdiff_t>(index));
        done.Owner->_pendingServerTask = {};
        return done;
    };
    if (context.CancellationToken.IsCancellationRequested())
    {
        takeOut().Task.TrySetCanceled();
        return;
    }
    for (const std::unique_ptr<HeadRequest>& request : context.Requests)
    {
        if (!request->IsDone())
        {
            return;
        }
        const std::optional<Runtime::DateTimeOffset> time = TryExtractTime(*request);
        if (!time)
        {
            continue;
        }
        HttpDateTime& owner = *context.Owner;
        owner._latestServerTimeUtc = time;
        owner._latestServerTimeReceivedTime = PlayerLoopHost::Current().RealtimeSinceStartup();
        owner._preferredSourceUrl = request->Url();
        if (owner._logger)
        {
            owner._logger->LogFormat(Logging::LogType::Log, "Received server time {0} from {1}",
                                     time->ToIso8601(), request->Url());
        }
        // Taking the context out drops its requests, which stops those still running.
        takeOut().Task.TrySetResult(*time);
        return;
    }
    if (!context.IsRetry)
    {
        context.Requests = context.Owner->SendWave(context.Owner->_sourceUrls, RetryTimeout);
        context.IsRetry = true;
        return;
    }
    takeOut().Task.TrySetException(
        std::make_exception_ptr(HttpRequestException("Failed to get time from all sources.")));
}

std::optional<Runtime::DateTimeOffset> HttpDateTime::TryExtractTime(const HeadRequest& request)
{
    if (!request.Succeeded())
    {
        return std::nullopt;
    }
    const std::optional<std::string> date = request.GetResponseHeader("Date");
    if (!date || date->empty())
    {
        return std::nullopt;
    }
    std::optional<Runtime::DateTimeOffset> parsed = Runtime::DateTimeOffset::ParseHttpDate(*date);
    if (!parsed)
    {
        parsed = Runtime::DateTimeOffset::ParseIso8601(*date);
    }
    if (!parsed)
    {
        return std::nullopt;
    }
    return parsed->ToUniversalTime();
}

} // namespace Dunmarrow::Corvex
