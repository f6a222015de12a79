#pragma once

#include "corvex/storage/storage_exceptions.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

/// The storage's files on disk, over the system's file calls: whole reads and writes, and a replacement of
/// a file that a reader or a crash sees as the old content or the new one, never a mix.
namespace Dunmarrow::Corvex::Storage::FileIo
{

/// The longest file name the file systems the game runs on take, in bytes.
inline constexpr std::size_t MAX_FILE_NAME_BYTES = 255;

/// An open file descriptor, closed when it goes out of scope; `fd` is negative for none.
struct FileDescriptor
{
    int fd = -1;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
};

/// "<what> '<path>': <the system's text for errno>".
IOException SystemError(const std::string& what, const std::string& path);

/// Writes all of `bytes`; fails with `SystemError` naming `path`.
void WriteAll(int fd, std::span<const std::byte> bytes, const std::string& path);
/// Fills all of `bytes`; fails with `SystemError`, or with "Unexpected end of file" when the file is shorter.
void ReadAll(int fd, std::span<std::byte> bytes, const std::string& path);

/// Opens `path` for reading without updating its access time where the system allows that (it does for
/// the files a process owns): an access time update goes through the file system's journal, which can wait
/// for the disk. A negative `fd` with `errno` set when the file cannot be opened.
FileDescriptor OpenForReading(const std::string& path);
/// Reads from the file's position into `bytes` as much as the system hands over without waiting for the
/// disk (what it holds in memory), and returns how much that was: all of `bytes`, less when the rest would
/// have to wait, 0 where such reads are not offered. Fails with `SystemError` naming `path`.
size_t ReadWithoutWaiting(int fd, std::span<std::byte> bytes, const std::string& path);

/// Writes `bytes` to a temporary file next to `path` (a name that starts with "." and ends with ".tmp",
/// cut to fit the file system), flushes it to disk and renames it over `path`. The temporary file stays
/// locked until it has become `path`, which tells `RemoveLeftoverTemporaryFiles` that it is a write in
/// flight.
void ReplaceFile(const std::string& path, std::span<const std::byte> bytes);

/// Removes the temporary files in `folder` that writes cut short by a crash left behind, and none that a
/// live writer (in this process or another) holds locked.
void RemoveLeftoverTemporaryFiles(const std::string& folder);

} // namespace Dunmarrow::Corvex::Storage::FileIo
