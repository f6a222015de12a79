#include "corvex/data/player_data_service_extensions.h"

#include "corvex/data/http_put_request.h"
#include "corvex/data/local_upload_target.h"
#include "corvex/data/uri_scheme.h"
#include "corvex/storage/storage_exceptions.h"
#include "corvex/storage/storage_utility.h"
#include "runtime/delay.h"
#include "runtime/errors.h"
#include "runtime/fire_and_forget.h"
#include "runtime/task_completion_source.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace Dunmarrow::Corvex::Data
{
namespace
{

using ProgressReceiver = PlayerDataServiceExtensions::ProgressReceiver;

/// The share of the progress that the transfer covers: the 32-bit difference of its end and its start.
constexpr float TRANSFER_SHARE =
    PlayerDataServiceExtensions::UploadFileProgress - PlayerDataServiceExtensions::BeginFileUploadsProgress;

void Report(const ProgressReceiver& progress, float value)
{
    if (progress)
    {
        progress(value);
    }
}

void CheckFileName(const std::string& fileName)
{
    if (Storage::StorageUtility::IsInvalidFileName(fileName))
    {
        throw Runtime::ArgumentException("The specified file name '" + fileName + "' is invalid.",
                                         "fileName");
    }
}

/// Reports the share of the transfer sent so far, once a frame, until it is done or cancelled.
Runtime::Task<> ReportTransferProgress(std::shared_ptr<HttpPutRequest> request, ProgressReceiver progress,
                                       Runtime::CancellationToken token)
{
    while (!request->IsDone() && !token.IsCancellationRequested())
    {
        Report(progress, PlayerDataServiceExtensions::TransferProgress(request->UploadProgress()));
        co_await Runtime::NextFrame();
    }
}

/// Sends `body` to `uri` with a PUT; cancellation stops the request and ends the task cancelled.
Runtime::Task<> PutAsync(const std::string& uri, UploadBody body, const ProgressReceiver& progress,
                         const Runtime::CancellationToken& token)
{
    const Runtime::TaskCompletionSource<> source;
    const std::shared_ptr<HttpPutRequest> request = HttpPutRequest::Start(
        uri, std::move(body),
        [source, progress](const std::optional<std::string>& error)
        {
            Report(progress, PlayerDataServiceExtensions::UploadFileProgress);
            if (error)
            {
                source.TrySetException(std::make_exception_ptr(Runtime::Exception(*error)));
            }
            else
            {
                source.TrySetResult();
            }
        });
    if (token.CanBeCanceled())
    {
        Runtime::CancellationTokenRegistration registration = token.Register(
            [weak = std::weak_ptr<HttpPutRequest>(request), source]
            {
                if (const auto running = weak.lock())
                {
                    running->Abort();
                }
                source.TrySetCanceled();
            });
        // However the transfer ends, the token need not reach it any more.
        source.Task().ContinueWith([registration](const Runtime::Task<>&) mutable
                                   { registration.Dispose(); });
    }
    if (progress)
    {
        Runtime::Forget(ReportTransferProgress(request, progress, token), "upload progress");
    }
    return source.Task();
}

Runtime::Task<EndFileUploadsResult> UploadAsync(std::shared_ptr<IPlayerDataService> playerData,
                                                std::string fileName, UploadBody body,
                                                ProgressReceiver progress, Runtime::CancellationToken token)
{
    const IPlayerDataService::Names names{fileName};
    Report(progress, 0.0f);
    const BeginFileUploadsResult begun =
        co_await playerData->BeginFileUploadsAsync(names, std::nullopt, token);
    Report(progress, PlayerDataServiceExtensions::BeginFileUploadsProgress);
    if (begun.UploadLocations().empty())
    {
        throw Runtime::InvalidOperationException("The backend handed out no upload location for '" +
                                                 fileName + "'.");
    }
    const std::string uri = begun.UploadLocations().front().UploadUri();
    const std::string scheme = UriScheme(uri).value_or("");
    if (scheme == "http" || scheme == "https")
    {
        co_await PutAsync(uri, std::move(body), progress, token);
    }
    else
    {
        std::optional<std::string> localPath;
        std::exception_ptr refusal;
        try
        {
            if (scheme != "file")
            {
                throw Runtime::NotSupportedException("The specified URI scheme '" + scheme +
                                                     "' is not supported.");
            }
            localPath = LocalUploadTarget::PathOf(uri);
        }
        catch (const Runtime::NotSupportedException&)
        {
            refusal = std::current_exception();
        }
        if (refusal)
        {
            co_await playerData->AbortFileUploadsAsync(names, std::nullopt, token);
            std::rethrow_exception(refusal);
        }
        co_await LocalUploadTarget::WriteAsync(*localPath, std::move(body));
        Report(progress, PlayerDataServiceExtensions::UploadFileProgress);
    }
    co_return co_await playerData->EndFileUploadsAsync(names, begun.Version(), token);
}

// The two entries below check their arguments in plain functions that hand the body to `UploadAsync`: a
// coroutine that awaited `UploadAsync` with a body made in the same expression would meet a GCC 12 fault that
// frees such a by-value coroutine argument twice.
Runtime::Task<EndFileUploadsResult> UploadBytesAsync(std::shared_ptr<IPlayerDataService> playerData,
                                                     std::string fileName, std::vector<std::byte> fileData,
                                                     ProgressReceiver progress,
                                                     Runtime::CancellationToken token)
{
    try
    {
        CheckFileName(fileName);
        if (fileData.empty())
        {
            throw Runtime::ArgumentException("The specified file data is empty.", "fileData");
        }
    }
    catch (const Runtime::Exception&)
    {
        return Runtime::Task<EndFileUploadsResult>::FromException(std::current_exception());
    }
    return UploadAsync(std::move(playerData), std::move(fileName), UploadBody{std::move(fileData), {}},
                       std::move(progress), token);
}

Runtime::Task<EndFileUploadsResult> UploadLocalFileAsync(std::shared_ptr<IPlayerDataService> playerData,
                                                         std::string filePath, std::string fileName,
                                                         ProgressReceiver progress,
                                                         Runtime::CancellationToken token)
{
    try
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(filePath, error))
        {
            throw Storage::FileNotFoundException("The specified file does not exist.", filePath);
        }
        if (fileName.empty())
        {
            fileName = std::filesystem::path(filePath).filename().string();
        }
        CheckFileName(fileName);
    }
    catch (const Runtime::Exception&)
    {
        return Runtime::Task<EndFileUploadsResult>::FromException(std::current_exception());
    }
    return UploadAsync(std::move(playerData), std::move(fileName), UploadBody{{}, std::move(filePath)},
                       std::move(progress), token);
}

} // namespace

float PlayerDataServiceExtensions::TransferProgress(double uploadFraction)
{
    if (uploadFraction < 0)
    {
        return BeginFileUploadsProgress;
    }
    return BeginFileUploadsProgress + static_cast<float>(std::min(uploadFraction, 1.0)) * TRANSFER_SHARE;
}

Runtime::Task<EndFileUploadsResult> PlayerDataServiceExtensions::UploadFileAsync(
    std::shared_ptr<IPlayerDataService> playerData, std::string fileName, std::vector<std::byte> fileData,
    ProgressReceiver progress, Runtime::CancellationToken cancellationToken)
{
    return UploadBytesAsync(std::move(playerData), std::move(fileName), std::move(fileData),
                            std::move(progress), cancellationToken);
}

Runtime::Task<EndFileUploadsResult> PlayerDataServiceExtensions::UploadFileAsync(
    std::shared_ptr<IPlayerDataService> playerData, std::string filePath, std::string fileName,
    ProgressReceiver progress, Runtime::CancellationToken cancellationToken)
{
    return UploadLocalFileAsync(std::move(playerData), std::move(filePath), std::move(fileName),
                                std::move(progress), cancellationToken);
}

} // namespace Dunmarrow::Corvex::Data
