#pragma once

#include "corvex/data/player_data_service.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// Whole-file uploads through the three steps of `IPlayerDataService`: begin, the transfer of the bytes to
/// the first location handed out, end (with the version the begin answered).
///
/// The transfer is an HTTP PUT of the raw bytes for an http or https location; a "file:" location (inside
/// the application's data folder or the system's temporary folder) is written on this machine; for any
/// other the begun upload is aborted and the task fails with `Runtime::NotSupportedException` "The specified
/// URI scheme '<scheme>' is not supported.". A progress receiver sees 0, then 0.1 after the begin, rising
/// values during an HTTP transfer (0.1 + p × 0.79999995 for the share p sent), and 0.9 after it; never 1.
/// Argument errors fail the returned task before any backend call. Failures of the backend calls pass
/// through unchanged; a failed transfer fails with a `Runtime::Exception` saying why and leaves the begun
/// upload open on the backend. Cancellation stops the transfer and ends the task cancelled without
/// aborting the begun upload.
class PlayerDataServiceExtensions
{
public:
    PlayerDataServiceExtensions() = delete;

    /// The progress of a finished begin step.
    static constexpr float BeginFileUploadsProgress = 0.1f;
    /// The progress of a finished transfer.
    static constexpr float UploadFileProgress = 0.9f;

    /// The progress of a transfer that has sent the share `uploadFraction` of its bytes: 0.1 while the share
    /// is not known (negative), otherwise 0.1 + min(share, 1) × 0.79999995 (the 32-bit difference of 0.9 and
    /// 0.1).
    static float TransferProgress(double uploadFraction);

    /// Takes a progress value between 0 and 1.
    using ProgressReceiver = std::function<void(float)>;

    /// Uploads `fileData` as the file `fileName`. A name that the storage's file-name check rejects fails
    /// with an argument error "The specified file name '<name>' is invalid.", empty data with "The specified
    /// file data is empty." naming "fileData".
    static Runtime::Task<EndFileUploadsResult>
    UploadFileAsync(std::shared_ptr<IPlayerDataService> playerData, std::string fileName,
                    std::vector<std::byte> fileData, ProgressReceiver progress = {},
                    Runtime::CancellationToken cancellationToken = {});

    /// Uploads the local file at `filePath`, streamed from disk, as `fileName` (empty: the path's last
    /// component). A missing file fails with `Storage::FileNotFoundException` "The specified file does not
    /// exist." naming the path; the name is checked as above.
    static Runtime::Task<EndFileUploadsResult>
    UploadFileAsync(std::shared_ptr<IPlayerDataService> playerData, std::string filePath,
                    std::string fileName, ProgressReceiver progress = {},
                    Runtime::CancellationToken cancellationToken = {});
};

} // namespace Dunmarrow::Corvex::Data
