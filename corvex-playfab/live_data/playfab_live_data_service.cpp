#include "corvex-playfab/live_data/playfab_live_data_service.h"

#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/service_failure.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"

#include <exception>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

PlayFabLiveDataService::PlayFabLiveDataService(const std::shared_ptr<ICorvex>& corvex,
                                               std::shared_ptr<BackendClient> api,
                                               const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory)
    : _corvex(corvex), _api(std::move(api))
{
    if (loggerFactory)
    {
        _debugLogger = std::dynamic_pointer_cast<Logging::IDebugLogger>(
            loggerFactory->CreateLogger<PlayFabLiveDataService>());
    }
}

Runtime::Task<ServiceStatus>
PlayFabLiveDataService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(std::move(cancellationToken));
}

bool PlayFabLiveDataService::IsApiSupported(std::string_view)
{
    return true;
}

Runtime::Task<Data::GetNewsResult>
PlayFabLiveDataService::GetTitleNewsAsync(std::optional<int32_t> count,
                                          Runtime::CancellationToken cancellationToken)
{
    PlayFabUtils::ThrowIfNotAuthenticated(_api);
    if (count && *count <= 0)
    {
        throw Runtime::ArgumentOutOfRangeException("count", std::to_string(*count),
                                                   "News count must be greater than zero or null.");
    }
    const auto source = TaskUtils::CreateTaskCompletionSource<Data::GetNewsResult>(cancellationToken);
    _api->Call<Backend::GetTitleNews>(
        {.Count = count},
        [source](const Backend::GetTitleNewsResult& result)
        {
            try
            {
                Data::GetNewsResult news;
                for (const Backend::TitleNewsItem& item :
                     result.News.value_or(std::vector<Backend::TitleNewsItem>{}))
                {
                    news.News.emplace_back(item.NewsId.value_or(""), item.Title.value_or(""),
                                           item.Body.value_or(""),
                                           PlayFabUtils::ToDateTimeOffset(item.Timestamp));
                }
                source.TrySetResult(std::move(news));
            }
            catch (...)
            {
                source.TrySetException(std::current_exception());
            }
        },
        FailWithCommonErrors(source, _corvex, ReportWriter()));
    return source.Task();
}

Runtime::Task<Data::GetKeyValueDataResult>
PlayFabLiveDataService::GetTitleDataAsync(const std::optional<std::vector<std::string>>& keys,
                                          Runtime::CancellationToken cancellationToken)
{
    return GetKeyValueData<Backend::GetTitleData>({.Keys = keys}, cancellationToken);
}

Runtime::Task<Data::GetKeyValueDataResult>
PlayFabLiveDataService::GetPublisherDataAsync(const std::optional<std::vector<std::string>>& keys,
                                              Runtime::CancellationToken cancellationToken)
{
    return GetKeyValueData<Backend::GetPublisherData>({.Keys = keys.value_or(std::vector<std::string>{})},
                                                      cancellationToken);
}

template <typename TOperation>
Runtime::Task<Data::GetKeyValueDataResult>
PlayFabLiveDataService::GetKeyValueData(const typename TOperation::Request& request,
                                        const Runtime::CancellationToken& cancellationToken)
{
    PlayFabUtils::ThrowIfNotAuthenticated(_api);
    const auto source = TaskUtils::CreateTaskCompletionSource<Data::GetKeyValueDataResult>(cancellationToken);
    _api->Call<TOperation>(
        request,
        [source](const typename TOperation::Result& result)
        {
            try
            {
                std::optional<Data::GetKeyValueDataResult::DataMap> data;
                if (result.Data)
                {
                    data.emplace(result.Data->begin(), result.Data->end());
                }
                source.TrySetResult(Data::GetKeyValueDataResult(std::move(data)));
            }
            catch (...)
            {
                source.TrySetException(std::current_exception());
            }
        },
        FailWithCommonErrors(source, _corvex, ReportWriter()));
    return source.Task();
}

std::function<void(const std::string&)> PlayFabLiveDataService::ReportWriter() const
{
    if (!_debugLogger)
    {
        return {};
    }
    return [debugLogger = _debugLogger](const std::string& report) { debugLogger->LogDebugWarning(report); };
}

} // namespace Dunmarrow::Corvex::PlayFab
