#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// The content of one file upload: bytes held in memory, or the path of a local file read as it is sent.
struct UploadBody
{
    std::vector<std::byte> Bytes;
    /// When not empty, the file whose content is sent (and `Bytes` is unused).
    std::string FilePath;

    bool IsFile() const { return !FilePath.empty(); }
};

} // namespace Dunmarrow::Corvex::Data
