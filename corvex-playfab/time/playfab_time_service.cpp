#include "corvex-playfab/time/playfab_time_service.h"

#include "corvex-playfab/task_utils.h"
#include "corvex/core/corvex_exception.h"
#include "foundation/low_level/player_loop_host.h"
#include "runtime/errors.h"

#include <string>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

PlayFabTimeService::PlayFabTimeService(const std::shared_ptr<ICorvex>& corvex,
                                       const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                       std::shared_ptr<BackendClient> api)
    : _corvex(corvex), _api(std::move(api))
{
    if (loggerFactory)
    {
        _logger = loggerFactory->CreateLogger<PlayFabTimeService>();
        _debugLogger = std::dynamic_pointer_cast<Logging::IDebugLogger>(_logger);
    }
}

Runtime::Task<Runtime::DateTimeOffset>
PlayFabTimeService::GetTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken)
{
    if (localPredicted)
    {
        if (const auto predicted = TryGetLocalPredictedUtcTime())
        {
            return Runtime::Task<Runtime::DateTimeOffset>::FromResult(predicted->ToLocalTime());
        }
    }
    return GetServerTime(TimeForm::Local, std::move(cancellationToken));
}

Runtime::Task<Runtime::DateTimeOffset>
PlayFabTimeService::GetUtcTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken)
{
    if (localPredicted)
    {
        if (const auto predicted = TryGetLocalPredictedUtcTime())
        {
            return Runtime::Task<Runtime::DateTimeOffset>::FromResult(*predicted);
        }
    }
    return GetServerTime(TimeForm::Utc, std::move(cancellationToken));
}

std::optional<Runtime::DateTimeOffset> PlayFabTimeService::TryGetLocalPredictedUtcTime() const
{
    if (!_latestServerTimeUtc)
    {
        return std::nullopt;
    }
    const double elapsed =
        LowLevel::PlayerLoopHost::Current().RealtimeSinceStartup() - _latestServerTimeReceivedTime;
    return *_latestServerTimeUtc + Runtime::TimeSpan::FromSeconds(elapsed);
}

Runtime::Task<Runtime::DateTimeOffset>
PlayFabTimeService::GetServerTime(TimeForm form, Runtime::CancellationToken cancellationToken)
{
    if (!_api || !_api->IsClientLoggedIn())
    {
        throw Runtime::InvalidOperationException("PlayFab client is not logged in.");
    }
    // A query whose first caller has cancelled it is not handed to later callers: they would get a task
    // that has already ended without a time. They start a query of their own.
    if (_pendingServerTask.IsValid() && !_pendingServerTask.IsCompleted())
    {
        return _pendingServerTask;
    }
    const auto source = TaskUtils::CreateTaskCompletionSource<Runtime::DateTimeOffset>(cancellationToken);
    const Runtime::Task<Runtime::DateTimeOffset> query = source.Task();
    _pendingServerTask = query;
    const std::weak_ptr<PlayFabTimeService> weakSelf = weak_from_this();
    _api->Call<Backend::GetTime>(
        _request,
        [source, query, form, weakSelf](const Backend::GetTimeResult& result)
        {
            const Runtime::DateTimeOffset utc = result.Time.ToUniversalTime();
            if (const auto self = weakSelf.lock())
            {
                self->OnServerTime(query, utc);
            }
            source.TrySetResult(form == TimeForm::Local ? utc.ToLocalTime() : utc);
        },
        [source, query, weakSelf](const BackendError& error)
        {
            std::shared_ptr<ICorvex> corvex;
            if (const auto self = weakSelf.lock())
            {
                self->ForgetQuery(query);
                if (self->_debugLogger)
                {
                    self->_debugLogger->LogDebugError(error.GenerateErrorReport());
                }
                corvex = self->_corvex.lock();
            }
            source.TrySetException(std::make_exception_ptr(
                CorvexException(corvex, "Failed to get current time from server. (" +
                                            std::to_string(static_cast<int32_t>(error.Error)) + ")")));
        });
    return query;
}

void PlayFabTimeService::OnServerTime(const Runtime::Task<Runtime::DateTimeOffset>& query,
                                      const Runtime::DateTimeOffset& answer)
{
    ForgetQuery(query);
    _latestServerTimeUtc = answer;
    _latestServerTimeReceivedTime = LowLevel::PlayerLoopHost::Current().RealtimeSinceStartup();
    if (_logger)
    {
        _logger->LogFormat(Logging::LogType::Log, "Received server time: {0}",
                           answer.ToLocalTime().ToIso8601());
    }
}

void PlayFabTimeService::ForgetQuery(const Runtime::Task<Runtime::DateTimeOffset>& query)
{
    // A later query may have taken the place of one that was cancelled; only the query itself clears it.
    if (_pendingServerTask == query)
    {
        _pendingServerTask = {};
    }
}

} // namespace Dunmarrow::Corvex::PlayFab
