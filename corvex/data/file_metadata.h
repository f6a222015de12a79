#pragma once

#include "runtime/date_time_offset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Data
{

/// One file of the player on the backend. Immutable.
class FileMetadata
{
public:
    FileMetadata(std::string fileName, std::string downloadUri, int64_t sizeInBytes, std::string checksum,
                 std::optional<Runtime::DateTimeOffset> lastModifiedTime)
        : _fileName(std::move(fileName)), _downloadUri(std::move(downloadUri)), _sizeInBytes(sizeInBytes),
          _checksum(std::move(checksum)), _lastModifiedTime(lastModifiedTime)
    {
    }

    const std::string& FileName() const { return _fileName; }
    /// The absolute address the file can be downloaded from.
    const std::string& DownloadUri() const { return _downloadUri; }
    int64_t SizeInBytes() const { return _sizeInBytes; }
    /// The checksum text as the backend gives it.
    const std::string& Checksum() const { return _checksum; }
    const std::optional<Runtime::DateTimeOffset>& LastModifiedTime() const { return _lastModifiedTime; }

private:
    std::string _fileName;
    std::string _downloadUri;
    int64_t _sizeInBytes;
    std::string _checksum;
    std::optional<Runtime::DateTimeOffset> _lastModifiedTime;
};

/// Where the bytes of one file of a begun upload go, and with which HTTP method. Immutable.
class FileUploadLocation
{
public:
    FileUploadLocation(std::string fileName, std::string uploadUri, std::string method)
        : _fileName(std::move(fileName)), _uploadUri(std::move(uploadUri)), _method(std::move(method))
    {
    }

    /// A location that takes the bytes with "PUT".
    static FileUploadLocation Put(std::string fileName, std::string uploadUri)
    {
        return {std::move(fileName), std::move(uploadUri), "PUT"};
    }

    const std::string& FileName() const { return _fileName; }
    /// The absolute address to send the bytes to.
    const std::string& UploadUri() const { return _uploadUri; }
    const std::string& Method() const { return _method; }

private:
    std::string _fileName;
    std::string _uploadUri;
    std::string _method;
};

} // namespace Dunmarrow::Corvex::Data
