#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/storage/local_file_storage.h"
#include "corvex/storage/storage_exceptions.h"
#include "corvex/storage/storage_extensions.h"
#include "corvex/storage/storage_utility.h"
#include "settings/settings_assets.h"
#include "tests/corvex/storage/storage_test_support.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <fstream>
#include <set>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

namespace fs = std::filesystem;
using namespace Dunmarrow::Corvex::Testing;

// The key's hash computed here on its own, as 32 lower-case hexadecimal digits.
std::string ExpectedHash(std::string_view key)
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(key.data(), key.size()));
    std::string hex;
    for (const unsigned char byte : canonical.digest)
    {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.insert(entry.path().filename().string());
    }
    return names;
}

template <typename T> std::string FailureOf(const Runtime::Task<T>& task)
{
    EXPECT_TRUE(Runtime::RunUntilComplete(task));
    try
    {
        task.Result();
    }
    catch (const Runtime::Exception& error)
    {
        return std::string(error.TypeName()) + ": " + error.Message();
    }
    return "no failure";
}

class LocalFileStorageTest : public ::testing::Test
{
protected:
    std::shared_ptr<LocalFileStorage> Open(const char* environment = "Development",
                                           bool useEncryption = false)
    {
        return std::make_shared<LocalFileStorage>(Environment(folder.Path(), "title", environment),
                                                  logs.factory, useEncryption);
    }
    fs::path Root() const { return folder.Path() / "localfilestorage" / "title" / "Development"; }

    TemporaryFolder folder;
    RecordingLoggerFactory logs;
};

TEST_F(LocalFileStorageTest, CreatesTheFolderAndVersionMarkerAndSaysSoOnce)
{
    const auto storage = Open();
    EXPECT_EQ(fs::path(storage->RootPath()), Root());
    EXPECT_EQ(ReadText(Root() / ".storageversion"), "1");
    EXPECT_EQ(
        logs.Count(Logging::LogType::Log, "Storage created. Version: '1'; Root path: " + Root().string()), 1);

    Open();
    EXPECT_EQ(
        logs.Count(Logging::LogType::Log, "Storage initialized. Version: '1'; Root path: " + Root().string()),
        1);
    EXPECT_EQ(logs.Count(Logging::LogType::Log, "Storage created."), 1);
}

TEST_F(LocalFileStorageTest, FolderLeavesOutAbsentPartsAndCleansTitleAndEnvironment)
{
    const LocalFileStorage storage(Environment(folder.Path(), "my/title:1", std::nullopt), nullptr, false);
    EXPECT_EQ(fs::path(storage.RootPath()), folder.Path() / "localfilestorage" / "my_title_1");
    const LocalFileStorage other(Environment(folder.Path(), "", "../up"), nullptr, false);
    EXPECT_EQ(fs::path(other.RootPath()), folder.Path() / "localfilestorage" / ".._up");
}

TEST_F(LocalFileStorageTest, ProductionHasNoDebugLines)
{
    RecordingLoggerFactory production("Production");
    LocalFileStorage storage(Environment(folder.Path(), "title", "Production"), production.factory, true);
    EXPECT_TRUE(production.Lines().empty());
}

struct NameCase
{
    bool useEncryption;
    std::string key;
    std::string expectedName;
};

class StorageFileNameTest : public LocalFileStorageTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(StorageFileNameTest, ValueFileIsNamedAfterTheKey)
{
    const auto storage = Open("Development", GetParam().useEncryption);
    const auto value = Pattern(10, 1);
    Await(storage->WriteAsync(GetParam().key, value));
    EXPECT_EQ(FileNames(Root()), (std::set<std::string>{".storageversion", GetParam().expectedName}));
    EXPECT_EQ(ToVector(Await(storage->ReadAsync(GetParam().key)).Memory()), value);
}

INSTANTIATE_TEST_SUITE_P(Environments, StorageFileNameTest,
                         ::testing::Values(NameCase{false, "ab/c 1", "ab_c_1_" + ExpectedHash("ab/c 1")},
                                           NameCase{true, "ab/c 1", ExpectedHash("ab/c 1")},
                                           NameCase{false, "caf\xC3\xA9-(v2).dat",
                                                    "caf\xC3\xA9-(v2).dat_" +
                                                        ExpectedHash("caf\xC3\xA9-(v2).dat")},
                                           NameCase{false, "a*b+c,d", "a_b_c_d_" + ExpectedHash("a*b+c,d")}));

class StorageEscapeTest : public LocalFileStorageTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(StorageEscapeTest, KeysThatLookLikePathsStayInsideTheFolder)
{
    const auto storage = Open("Development", GetParam());
    const std::vector<std::string> keys = {"../../x",   "/etc/passwd",         "a\\b", ".", "..",
                                           "a/../../b", std::string("a\0b", 3)};
    for (size_t index = 0; index < keys.size(); ++index)
    {
        Await(storage->WriteAsync(keys[index], Pattern(index + 1, 7)));
    }
    for (size_t index = 0; index < keys.size(); ++index)
    {
        EXPECT_EQ(ToVector(Await(storage->ReadAsync(keys[index])).Memory()), Pattern(index + 1, 7)) << index;
        EXPECT_TRUE(Await(storage->ExistsAsync(keys[index])));
    }
    EXPECT_EQ(FileNames(Root()).size(), keys.size() + 1) << "one file per key, all directly in the folder";
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"localfilestorage"});
    EXPECT_EQ(FileNames(Root().parent_path()), std::set<std::string>{"Development"});
    for (const auto& key : keys)
    {
        EXPECT_TRUE(Await(storage->DeleteAsync(key)));
    }
    EXPECT_EQ(FileNames(Root()), std::set<std::string>{".storageversion"});
}

INSTANTIATE_TEST_SUITE_P(ReadableAndHashed, StorageEscapeTest, ::testing::Bool());

TEST_F(LocalFileStorageTest, EmptyValueIsAZeroByteFileThatReadsAsEmpty)
{
    const auto storage = Open();
    Await(storage->WriteAsync("key", Pattern(100, 3)));
    Await(storage->WriteAsync("key", {}));
    EXPECT_EQ(fs::file_size(Root() / ("key_" + ExpectedHash("key"))), 0u);
    const StorageData data = Await(storage->ReadAsync("key"));
    EXPECT_EQ(data.Length(), 0);
    EXPECT_TRUE(data.IsEmpty());
}

TEST_F(LocalFileStorageTest, OverwriteFalseRefusesAnExistingKeyAndKeepsItsValue)
{
    const auto storage = Open();
    Await(storage->WriteAsync("saved", Pattern(5, 1)));
    EXPECT_EQ(FailureOf(storage->WriteAsync("saved", Pattern(9, 2), false)),
              "InvalidOperationException: Storage data with key 'saved' already exists.");
    EXPECT_EQ(ToVector(Await(storage->ReadAsync("saved")).Memory()), Pattern(5, 1));
    Await(storage->WriteAsync("fresh", Pattern(3, 4), false));
    EXPECT_EQ(ToVector(Await(storage->ReadAsync("fresh")).Memory()), Pattern(3, 4));
}

TEST_F(LocalFileStorageTest, OverwriteReplacesTheWholeValue)
{
    const auto storage = Open();
    Await(storage->WriteAsync("k", Pattern(1 << 20, 1)));
    Await(storage->WriteAsync("k", Pattern(1000, 2)));
    EXPECT_EQ(ToVector(Await(storage->ReadAsync("k")).Memory()), Pattern(1000, 2));
}

TEST_F(LocalFileStorageTest, MissingAndEmptyKeysFailAsEachOperationSays)
{
    const auto storage = Open();
    EXPECT_EQ(FailureOf(storage->ReadAsync("nothing")),
              "FileNotFoundException: Storage data with key 'nothing' does not exist.");
    EXPECT_FALSE(Await(storage->ExistsAsync("nothing")));
    EXPECT_FALSE(Await(storage->DeleteAsync("nothing")));

    EXPECT_FALSE(Await(storage->ExistsAsync("")));
    EXPECT_EQ(FailureOf(storage->ReadAsync("")), "ArgumentException: Key cannot be null or empty.");
    EXPECT_EQ(FailureOf(storage->WriteAsync("", Pattern(1, 1))),
              "ArgumentException: Key cannot be null or empty.");
    for (const auto& operation : {std::function<void()>([&] { storage->DeleteAsync(""); }),
                                  std::function<void()>([&] { storage->GetDataUriAsync(""); })})
    {
        try
        {
            operation();
            FAIL() << "expected ArgumentException";
        }
        catch (const Runtime::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(), "Key cannot be null or empty.");
            EXPECT_EQ(error.ParamName(), "key");
        }
    }
}

TEST_F(LocalFileStorageTest, ForeignVersionMarkerIsWarnedAboutAndLeftAlone)
{
    Await(Open()->WriteAsync("old", Pattern(4, 9)));
    std::ofstream(Root() / ".storageversion", std::ios::trunc) << "0.9";
    RecordingLoggerFactory fresh;
    LocalFileStorage storage(Environment(folder.Path()), fresh.factory, false);
    EXPECT_EQ(
        fresh.Count(
            Logging::LogType::Warning,
            "Existing storage version '0.9' is not compatible with current version '1', data may be lost."),
        1);
    EXPECT_EQ(fresh.Lines().size(), 1u);
    EXPECT_EQ(ReadText(Root() / ".storageversion"), "0.9");
    EXPECT_EQ(ToVector(Await(storage.ReadAsync("old")).Memory()), Pattern(4, 9));
    Await(storage.WriteAsync("new", Pattern(2, 1)));
    EXPECT_TRUE(Await(storage.ExistsAsync("new")));
}

TEST_F(LocalFileStorageTest, DataUriOfAMissingKeyCreatesAnEmptyFile)
{
    const auto storage = Open();
    const fs::path file = Root() / ("picture_" + ExpectedHash("picture"));
    EXPECT_EQ(Await(storage->GetDataUriAsync("picture")), "file://" + file.string());
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(Await(storage->ExistsAsync("picture")));
}

TEST_F(LocalFileStorageTest, LeftoverTemporaryFilesAreRemovedWhenTheStorageOpens)
{
    const auto storage = Open();
    Await(storage->WriteAsync("kept", Pattern(3, 3)));
    std::ofstream(Root() / (".kept_" + ExpectedHash("kept") + ".77-1.tmp")) << "half a value";
    Open();
    EXPECT_EQ(FileNames(Root()), (std::set<std::string>{".storageversion", "kept_" + ExpectedHash("kept")}));
}

TEST_F(LocalFileStorageTest, ASecondStorageOpenedDuringAWriteLeavesThatWriteAlone)
{
    // Two framework objects on one title and environment share the folder; the second one's start-up
    // must not take the first one's temporary file away from under its write.
    const auto storage = Open();
    bool overlapped = false;
    for (unsigned attempt = 1; attempt <= 20 && !overlapped; ++attempt)
    {
        const auto value = Pattern((32u << 20) + attempt, attempt);
        const Runtime::Task<> write = storage->WriteAsync("large", value);
        ASSERT_TRUE(Runtime::PumpUntil([&] { return write.IsCompleted() || HasTemporaryFile(Root()); },
                                       Runtime::TimeSpan::FromSeconds(20)));
        Open();
        // Still running after the second storage has opened: its temporary file was there all along.
        overlapped = !write.IsCompleted();
        Await(write);
        EXPECT_EQ(ToVector(Await(storage->ReadAsync("large")).Memory()), value);
    }
    EXPECT_TRUE(overlapped) << "no write was caught in flight";
    EXPECT_FALSE(HasTemporaryFile(Root()));
}

// Keys of `length` characters: ASCII with blanks that need replacing, or "a" and then two-byte letters, so
// that a cut after an even number of bytes would split a letter.
struct LongKeyCase
{
    size_t length;
    bool twoByteLetters;
};

void PrintTo(const LongKeyCase& key, std::ostream* out)
{
    *out << key.length << (key.twoByteLetters ? " two-byte letters" : " ASCII characters");
}

std::string LongKey(const LongKeyCase& key, char last = 'z')
{
    std::string text = "a";
    for (size_t index = 2; index < key.length; ++index)
    {
        text += key.twoByteLetters ? "\xC3\xA9" : (index % 10 == 0 ? " " : "k");
    }
    return text + last;
}

class StorageLongKeyTest : public LocalFileStorageTest, public ::testing::WithParamInterface<LongKeyCase>
{
};

TEST_P(StorageLongKeyTest, EveryOperationAnswersAndNamesFitTheFileSystem)
{
    const auto storage = Open();
    const std::string key = LongKey(GetParam());
    const std::string sibling = LongKey(GetParam(), 'y');
    const auto value = Pattern(5000, 3);

    EXPECT_FALSE(Await(storage->ExistsAsync(key)));
    EXPECT_FALSE(Await(storage->DeleteAsync(key)));
    EXPECT_EQ(FailureOf(storage->ReadAsync(key)).rfind("FileNotFoundException", 0), 0u);
    Await(storage->WriteAsync(key, value));
    Await(storage->WriteAsync(sibling, Pattern(7, 1), false));
    EXPECT_TRUE(Await(storage->ExistsAsync(key)));
    EXPECT_EQ(ToVector(Await(storage->ReadAsync(key)).Memory()), value);
    EXPECT_EQ(ToVector(Await(storage->ReadAsync(sibling)).Memory()), Pattern(7, 1))
        << "keys alike but distinct";
    EXPECT_EQ(FailureOf(storage->WriteAsync(key, value, false)).rfind("InvalidOperationException", 0), 0u);

    const std::string uri = Await(storage->GetDataUriAsync(key));
    ASSERT_EQ(uri.rfind("file://", 0), 0u);
    const fs::path file = uri.substr(7);
    EXPECT_EQ(file.parent_path(), Root());
    EXPECT_EQ(fs::file_size(file), value.size());
    const std::string readable = StorageUtility::ReplaceInvalidFileNameCharacters(key, U'_');
    if (readable.size() + 33 <= 255)
    {
        EXPECT_EQ(file.filename().string(), readable + "_" + ExpectedHash(key))
            << "names that fit stay as they were";
    }
    else
    {
        const std::string name = file.filename().string();
        EXPECT_LE(name.size(), 255u);
        EXPECT_TRUE(name.ends_with("_" + ExpectedHash(key)));
        EXPECT_EQ(readable.rfind(name.substr(0, name.size() - 33), 0), 0u)
            << "the readable part is the key's start";
        EXPECT_FALSE(StorageUtility::IsInvalidFileName(name)) << "cut between characters";
    }
    EXPECT_EQ(FileNames(Root()).size(), 3u);

    EXPECT_TRUE(Await(storage->DeleteAsync(key)));
    EXPECT_FALSE(Await(storage->ExistsAsync(key)));
    EXPECT_TRUE(Await(storage->ExistsAsync(sibling)));
    EXPECT_EQ(Await(storage->GetDataUriAsync(key)), uri) << "a missing key's URI names the same file";
}

INSTANTIATE_TEST_SUITE_P(Lengths, StorageLongKeyTest,
                         ::testing::Values(LongKeyCase{210, false}, LongKeyCase{222, false},
                                           LongKeyCase{300, false}, LongKeyCase{1000, false},
                                           LongKeyCase{112, true}, LongKeyCase{113, true},
                                           LongKeyCase{500, true}));

// Lends plain blocks (larger than asked, as pools do) and counts what is out.
class CountingPool final : public Buffers::IMemoryPool
{
public:
    std::unique_ptr<Buffers::IMemoryOwner> Rent(size_t minimumLength) override
    {
        ++rented;
        return std::make_unique<Block>(*this, minimumLength + 64);
    }
    int rented = 0;
    int returned = 0;

private:
    class Block final : public Buffers::IMemoryOwner
    {
    public:
        Block(CountingPool& pool, size_t size) : _pool(pool), _bytes(size) {}
        ~Block() override { ++_pool.returned; }
        std::span<std::byte> Memory() override { return _bytes; }

    private:
        CountingPool& _pool;
        std::vector<std::byte> _bytes;
    };
};

TEST_F(LocalFileStorageTest, ReadsBorrowFromThePoolAndGiveTheBlockBackWhenDisposed)
{
    const auto storage = Open();
    Await(storage->WriteAsync("pooled", Pattern(300, 5)));
    CountingPool pool;
    StorageData data = Await(storage->ReadAsync("pooled", &pool));
    EXPECT_EQ(pool.rented, 1);
    EXPECT_EQ(data.Length(), 300);
    EXPECT_EQ(ToVector(data.Memory()), Pattern(300, 5));
    StorageData copy = data;
    data.Dispose();
    EXPECT_EQ(pool.returned, 0) << "a copy still holds the block";
    copy.Dispose();
    EXPECT_EQ(pool.returned, 1);

    EXPECT_EQ(FailureOf(storage->ReadAsync("absent", &pool)).rfind("FileNotFoundException", 0), 0u);
    EXPECT_EQ(pool.rented, pool.returned);
}

TEST(StorageDataTest, ChecksItsBlockAndLength)
{
    EXPECT_THROW(StorageData(std::unique_ptr<Buffers::IMemoryOwner>(), 0), Runtime::ArgumentNullException);
    for (const int bad : {-1, 5})
    {
        try
        {
            StorageData(std::vector<std::byte>(4), bad);
            FAIL() << "expected ArgumentOutOfRangeException for " << bad;
        }
        catch (const Runtime::ArgumentOutOfRangeException& error)
        {
            EXPECT_EQ(error.ParamName(), "length");
        }
    }
    const StorageData part(std::vector<std::byte>(4, std::byte{1}), 3);
    EXPECT_EQ(part.Memory().size(), 3u);
    EXPECT_TRUE(StorageData().IsEmpty());
    EXPECT_TRUE(StorageData().Memory().empty());
}

TEST(StorageRegistrationTest, DefaultBuilderStorageHashesNamesInProduction)
{
    TemporaryFolder folder;
    Testing::ScopedEngineHost engine;
    Settings::SettingsAssets::SetAssetsDirectory(TARN_SOURCE_DIR "/assets");
    DefaultCorvexBuilder builder;
    UsePlatform(builder, RuntimePlatform::LinuxPlayer);
    UseContentRoot(builder, folder.Path().string());
    UseTitleId(builder, "game");
    UseEnvironment(builder, "production");
    UseLocalFileStorage(builder);
    TryUseDefaultServices(builder);
    const auto storage = GetService<ILocalStorage>(*builder.Build());
    ASSERT_NE(storage, nullptr);
    Await(storage->WriteAsync("k", Pattern(2, 2)));
    EXPECT_TRUE(fs::exists(folder.Path() / "localfilestorage" / "game" / "production" / ExpectedHash("k")));
}

} // namespace
} // namespace Dunmarrow::Corvex::Storage
