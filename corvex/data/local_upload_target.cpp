#include "corvex/data/local_upload_target.h"

#include "corvex/hosting/corvex_engine.h"
#include "corvex/storage/file_worker.h"
#include "corvex/storage/storage_exceptions.h"
#include "runtime/errors.h"
#include "runtime/task_completion_source.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace Dunmarrow::Corvex::Data
{
namespace
{

constexpr size_t BLOCK_SIZE = 4096;

int HexValue(char digit)
{
    if (std::isdigit(static_cast<unsigned char>(digit)) != 0)
    {
        return digit - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(digit));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string DecodePercentEscapes(std::string_view text)
{
    std::string decoded;
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] == '%' && index + 2 < text.size())
        {
            const int high = HexValue(text[index + 1]);
            const int low = HexValue(text[index + 2]);
            if (high >= 0 && low >= 0)
            {
                decoded.push_back(static_cast<char>(high * 16 + low));
                index += 2;
                continue;
            }
        }
        decoded.push_back(text[index]);
    }
    return decoded;
}

bool IsInside(const std::filesystem::path& path, const std::string& root)
{
    if (root.empty())
    {
        return false;
    }
    std::error_code error;
    const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, error);
    if (error)
    {
        return false;
    }
    const auto relative = path.lexically_relative(canonicalRoot);
    return !relative.empty() && *relative.begin() != "..";
}

[[noreturn]] void ThrowWriteFailure(const std::string& path)
{
    throw Storage::IOException("The upload to the local file '" + path + "' failed: " + std::strerror(errno));
}

/// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    int value;
    ~Descriptor()
    {
        if (value >= 0)
        {
            ::close(value);
        }
    }
};

void WriteAll(int destination, const std::byte* data, size_t length, const std::string& path)
{
    while (length > 0)
    {
        const ssize_t written = ::write(destination, data, std::min(length, BLOCK_SIZE));
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            ThrowWriteFailure(path);
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteBody(const std::string& path, const UploadBody& body)
{
    Descriptor destination{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (destination.value < 0)
    {
        ThrowWriteFailure(path);
    }
    if (!body.IsFile())
    {
        WriteAll(destination.value, body.Bytes.data(), body.Bytes.size(), path);
    }
    else
    {
        Descriptor source{::open(body.FilePath.c_str(), O_RDONLY | O_CLOEXEC)};
        if (source.value < 0)
        {
            ThrowWriteFailure(body.FilePath);
        }
        std::array<std::byte, BLOCK_SIZE> block{};
        for (;;)
        {
            const ssize_t read = ::read(source.value, block.data(), block.size());
            if (read < 0 && errno == EINTR)
            {
                continue;
            }
            if (read < 0)
            {
                ThrowWriteFailure(body.FilePath);
            }
            if (read == 0)
            {
                break;
            }
            WriteAll(destination.value, block.data(), static_cast<size_t>(read), path);
        }
    }
    const int descriptor = std::exchange(destination.value, -1);
    if (::close(descriptor) != 0)
    {
        ThrowWriteFailure(path);
    }
}

} // namespace

std::string LocalUploadTarget::PathOf(std::string_view fileUri)
{
    const std::string uri(fileUri);
    std::string_view rest = fileUri.substr(fileUri.find(':') + 1);
    if (rest.starts_with("//"))
    {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost")
        {
            throw Runtime::NotSupportedException("The upload location '" + uri + "' names another machine.");
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    const std::filesystem::path path = std::filesystem::path(DecodePercentEscapes(rest)).lexically_normal();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(path.parent_path(), error);
    const std::filesystem::path target = folder / path.filename();
    if (!path.is_absolute() || path.filename().empty() || error ||
        !(IsInside(target, CorvexEngine::Host().PersistentDataPath()) ||
          IsInside(target, std::filesystem::temp_directory_path(error).string())))
    {
        throw Runtime::NotSupportedException("The upload location '" + uri +
                                             "' is outside the folders that uploads may write to.");
    }
    return target.string();
}

Runtime::Task<> LocalUploadTarget::WriteAsync(std::string path, UploadBody body)
{
    const Runtime::TaskCompletionSource<> source;
    Storage::FileWorker::Shared().Post(
        [source, path = std::move(path), body = std::move(body)]
        {
            try
            {
                WriteBody(path, body);
                source.TrySetResult();
            }
            catch (...)
            {
                source.TrySetException(std::current_exception());
            }
        });
    return source.Task();
}

} // namespace Dunmarrow::Corvex::Data
