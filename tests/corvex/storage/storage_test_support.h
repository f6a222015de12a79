#pragma once

#include "corvex/environment/corvex_environment.h"
#include "corvex/storage/local_file_storage.h"
#include "runtime/run_until.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Testing
{

/// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarn-storage-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline std::shared_ptr<ICorvexEnvironment> Environment(const std::filesystem::path& contentRoot,
                                                       std::optional<std::string> titleId = "title",
                                                       std::optional<std::string> environment = "Development")
{
    return std::make_shared<DefaultEnvironment>(std::move(titleId), contentRoot.string(),
                                                std::move(environment), RuntimePlatform::LinuxPlayer);
}

/// Waits for `task`, pumping the main-thread dispatcher, and returns its result (or rethrows).
template <typename T> T Await(const Runtime::Task<T>& task)
{
    EXPECT_TRUE(Runtime::RunUntilComplete(task, Runtime::TimeSpan::FromSeconds(20)));
    return task.Result();
}

inline std::vector<std::byte> Pattern(size_t length, unsigned seed)
{
    std::vector<std::byte> bytes(length);
    for (size_t index = 0; index < length; ++index)
    {
        bytes[index] = static_cast<std::byte>((index * 31 + seed) & 0xFF);
    }
    return bytes;
}

/// Whether `folder` holds a write's temporary file.
inline bool HasTemporaryFile(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(".tmp"))
        {
            return true;
        }
    }
    return false;
}

/// The whole content of a file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

inline std::vector<std::byte> ToVector(std::span<const std::byte> bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace Dunmarrow::Corvex::Testing
