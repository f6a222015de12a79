#pragma once

#include "corvex/data/upload_body.h"
#include "runtime/task.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Data
{

/// Upload locations on this machine ("file:" URIs), which an upload writes itself instead of sending.
class LocalUploadTarget
{
public:
    LocalUploadTarget() = delete;

    /// The local path of a "file:" URI, percent escapes decoded. Since the address comes from the backend,
    /// only a file of this machine inside the application's data folder or the system's temporary folder is
    /// accepted; any other throws `Runtime::NotSupportedException`.
    static std::string PathOf(std::string_view fileUri);

    /// Writes `body` to `path` on the file thread, creating or replacing the file (a link in its place is
    /// never followed), in 4096-byte blocks; fails with `Storage::IOException` naming the path. Resumes on
    /// the main thread.
    static Runtime::Task<> WriteAsync(std::string path, UploadBody body);
};

} // namespace Dunmarrow::Corvex::Data
