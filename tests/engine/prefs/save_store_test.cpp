#include "engine/core/log.h"
#include "engine/prefs/save_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace EngineTests
{
namespace
{
using Engine::SaveStore;
using ::testing::HasSubstr;

class SaveStoreTest : public ::testing::Test
{
protected:
    SaveStoreTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("tarn-save-") + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "save.db").string();
        previousHandler = Engine::Log::SetHandler([this](Engine::LogType, std::string_view message)
                                                  { logLines.emplace_back(message); });
    }
    ~SaveStoreTest() override
    {
        Engine::Log::SetHandler(previousHandler);
        std::filesystem::remove_all(folder);
    }

    /// The file's bytes, to tell that nothing touched it.
    std::string Bytes() const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool SomethingWasMovedAside() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.path().filename().string().starts_with("save.db.damaged-"))
            {
                return true;
            }
        }
        return false;
    }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : logLines)
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path folder;
    std::string path;
    std::vector<std::string> logLines;
    Engine::Log::Handler previousHandler;
};

/// Another program's connection to the save file, holding a lock as that program would.
class OtherProgram
{
public:
    explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
    ~OtherProgram() { sqlite3_close(_db); }
    /// Runs SQL; false when it fails.
    bool Run(const std::string& sql)
    {
        return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    /// No one else may read or write until `Release`.
    void LockAll() { ASSERT_TRUE(Run("BEGIN EXCLUSIVE")); }
    /// Others may read, no one may write, until `Release`.
    void KeepReading() { ASSERT_TRUE(Run("BEGIN; SELECT count(*) FROM entries;")); }
    void Release() { Run("ROLLBACK"); }

private:
    sqlite3* _db = nullptr;
};

TEST_F(SaveStoreTest, EveryValueTypeSurvivesACommitAndAReopen)
{
    {
        SaveStore store(path);
        EXPECT_FALSE(store.FileExists());
        store.SetInt("currencyGold", -42);
        store.SetBool("mute", true);
        store.SetFloat("volume", 0.1f);
        store.SetString("techListStr", "Bone,Zombie");
        store.SetStringList("deckListStr", {"Bone", "BoneArcher"});
        store.SetIntMap("ShardDict", {{"Bone", 3}, {"Zombie", -1}});
        store.SetBoolMap("GAME_STATUS_SAVE", {{"first", true}, {"second", false}});
        EXPECT_FALSE(store.FileExists());
        EXPECT_TRUE(store.Commit());
        EXPECT_TRUE(store.FileExists());
    }
    SaveStore store(path);
    EXPECT_TRUE(store.FileExists());
    EXPECT_EQ(store.GetInt("currencyGold"), -42);
    EXPECT_TRUE(store.GetBool("mute"));
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("techListStr"), "Bone,Zombie");
    EXPECT_EQ(store.GetStringList("deckListStr"), (SaveStore::StringList{"Bone", "BoneArcher"}));
    EXPECT_EQ(store.GetIntMap("ShardDict"), (SaveStore::IntMap{{"Bone", 3}, {"Zombie", -1}}));
    EXPECT_EQ(store.GetBoolMap("GAME_STATUS_SAVE"), (SaveStore::BoolMap{{"first", true}, {"second", false}}));
    EXPECT_TRUE(store.HasKey("mute"));
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);
}

TEST_F(SaveStoreTest, UncommittedWritesAreReadBackButNotWritten)
{
    {
        SaveStore store(path);
        store.SetInt("prisonLevel", 1);
        store.Commit();
        store.SetInt("prisonLevel", 2);
        store.DeleteKey("prisonLevel");
        EXPECT_FALSE(store.HasKey("prisonLevel"));
        store.SetInt("prisonLevel", 3);
        EXPECT_EQ(store.GetInt("prisonLevel"), 3);
        // The copy below reads the file as another process would.
        SaveStore other(path);
        EXPECT_EQ(other.GetInt("prisonLevel"), 1);
    }
    EXPECT_EQ(SaveStore(path).GetInt("prisonLevel"), 3);
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeReadsAsTheDefaultAndIsLoggedOnce)
{
    SaveStore store(path);
    store.SetString("currencyGold", "lots");
    EXPECT_EQ(store.GetInt("currencyGold", 5), 5);
    EXPECT_EQ(store.GetInt("currencyGold", 5), 5);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("\"currencyGold\" holds a string, not a int"));
}

TEST_F(SaveStoreTest, ADamagedFileReadsAsDefaultsAndIsKeptAside)
{
    {
        std::ofstream garbage(path, std::ios::binary);
        garbage << std::string(4096, '\x7f') << "not a database";
    }
    SaveStore store(path);
    EXPECT_EQ(store.GetInt("currencyGold", 100), 100);
    EXPECT_FALSE(store.FileExists());
    ASSERT_FALSE(logLines.empty());
    EXPECT_THAT(logLines[0], HasSubstr("is damaged"));
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        keptAside += entry.path().filename().string().starts_with("save.db.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(keptAside, 1);

    store.SetInt("currencyGold", 9);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(SaveStore(path).GetInt("currencyGold"), 9);
}

TEST_F(SaveStoreTest, DeletingTheFileForgetsEverything)
{
    SaveStore store(path);
    store.SetInt("currencyGold", 1);
    store.Commit();
    store.SetInt("currencyHuman", 2);
    store.DeleteFile();
    EXPECT_FALSE(store.FileExists());
    EXPECT_FALSE(store.HasKey("currencyGold"));
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(SaveStore(path).FileExists());
}

// A child process saves generation after generation of many keys and is killed at a random moment;
// the file must then hold one whole generation, never a mix.
TEST_F(SaveStoreTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewSave)
{
    constexpr int KEYS = 400;
    constexpr int KILLS = 12;
    srand(static_cast<unsigned>(getpid()));
    for (int kill = 0; kill < KILLS; ++kill)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            SaveStore store(path);
            for (int generation = store.GetInt("generation") + 1;; ++generation)
            {
                for (int key = 0; key < KEYS; ++key)
                {
                    store.SetInt("key" + std::to_string(key), generation);
                }
                store.SetInt("generation", generation);
                store.Commit();
            }
        }
        usleep(static_cast<useconds_t>(2000 + rand() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        SaveStore store(path);
        const int generation = store.GetInt("generation", 0);
        for (int key = 0; key < KEYS; ++key)
        {
            ASSERT_EQ(store.GetInt("key" + std::to_string(key), 0), generation)
                << "kill " << kill << ", key " << key;
        }
    }
    EXPECT_GT(SaveStore(path).GetInt("generation"), 0);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveStoreTest, AFileAnotherProgramKeepsLockedIsWaitedForThenLeftAsItIsAndNeverWrittenOver)
{
    {
        SaveStore store(path);
        store.SetInt("currencyGold", 5000);
        ASSERT_TRUE(store.Commit());
    }
    const std::string before = Bytes();
    OtherProgram other(path);
    other.LockAll();

    SaveStore store(path);
    const std::string why = store.Open();

    EXPECT_THAT(why, HasSubstr("another program keeps it locked (database is locked)"));
    EXPECT_FALSE(store.FileExists());
    store.SetInt("currencyGold", 0);
    EXPECT_FALSE(store.Commit()) << "a save that could not be read is never replaced";
    EXPECT_THAT(store.LastError(), HasSubstr("the file could not be read"));
    other.Release();
    EXPECT_FALSE(SomethingWasMovedAside());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(SaveStore(path).GetInt("currencyGold"), 5000);
}

TEST_F(SaveStoreTest, ALockLetGoWhileTheStoreWaitsIsReadAsUsual)
{
    {
        SaveStore store(path);
        store.SetInt("currencyGold", 5000);
        ASSERT_TRUE(store.Commit());
    }
    std::promise<void> locked;
    std::promise<void> reading;
    std::thread holder(
        [&]
        {
            OtherProgram other(path);
            other.LockAll();
            locked.set_value();
            // Let go soon after the store starts to wait: well within its wait, also on a slow machine.
            reading.get_future().wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            other.Release();
        });
    locked.get_future().wait();
    SaveStore store(path);
    reading.set_value();

    EXPECT_EQ(store.Open(), "");
    holder.join();
    EXPECT_EQ(store.GetInt("currencyGold"), 5000);
    EXPECT_TRUE(store.FileExists());
}

TEST_F(SaveStoreTest, AWriteThatCannotTakeTheLockSaysWhyAndKeepsTheChangesForTheNextCommit)
{
    SaveStore store(path);
    store.SetInt("currencyGold", 1);
    ASSERT_TRUE(store.Commit());
    OtherProgram other(path);
    other.KeepReading();

    store.SetInt("currencyGold", 2);
    EXPECT_FALSE(store.Commit());
    EXPECT_THAT(store.LastError(), HasSubstr("another program keeps the file locked (database is locked)"));
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_FALSE(Logged("not an error"));

    other.Release();
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.LastError(), "");
    EXPECT_EQ(SaveStore(path).GetInt("currencyGold"), 2);
}

TEST_F(SaveStoreTest, AnEmptyFileOrOneWithoutTheTableIsNoSave)
{
    std::ofstream(path, std::ios::binary).flush();
    EXPECT_FALSE(SaveStore(path).FileExists());
    {
        OtherProgram other(path);
        ASSERT_TRUE(other.Run("CREATE TABLE unrelated (x)"));
    }
    SaveStore store(path);
    EXPECT_FALSE(store.FileExists());
    EXPECT_EQ(store.Open(), "");
    store.SetInt("currencyGold", 3);
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(store.FileExists());
    EXPECT_FALSE(SomethingWasMovedAside());
}

TEST_F(SaveStoreTest, AFileThatCannotBeOpenedAsASaveIsLeftAlone)
{
    std::filesystem::create_directories(path);

    SaveStore store(path);

    EXPECT_THAT(store.Open(), HasSubstr("it is not a file"));
    store.SetInt("currencyGold", 3);
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(SomethingWasMovedAside());
}

TEST_F(SaveStoreTest, StoredNumbersOutsideTheirTypeAreClampedOrDroppedAndLogged)
{
    {
        SaveStore store(path);
        store.SetInt("seed", 0);
        ASSERT_TRUE(store.Commit());
    }
    {
        // Rows as another version of the game, or a hand edit, could leave them.
        OtherProgram other(path);
        ASSERT_TRUE(
            other.Run("INSERT INTO entries VALUES ('big', 0, 2147483648), ('small', 0, -1099511627776), "
                      "('word', 0, 'abc'), ('flag', 1, 'yes'), "
                      "('stars', 5, '{\"Bone\": 1099511627776, \"Imp\": \"x\", \"Lich\": 3}')"));
    }
    SaveStore store(path);

    EXPECT_EQ(store.GetInt("big"), INT_MAX);
    EXPECT_EQ(store.GetInt("small"), INT_MIN);
    EXPECT_EQ(store.GetInt("word", 7), 7);
    EXPECT_TRUE(store.GetBool("flag", true));
    EXPECT_EQ(store.GetIntMap("stars"), (SaveStore::IntMap{{"Bone", INT_MAX}, {"Lich", 3}}));
    EXPECT_TRUE(Logged("\"big\": 2147483648 is beyond the int range; it reads as 2147483647"));
    EXPECT_TRUE(Logged("\"small\": -1099511627776 is beyond the int range"));
    EXPECT_TRUE(Logged("\"word\" cannot be read (not a whole number)"));
    EXPECT_TRUE(Logged("\"flag\" cannot be read (not a whole number)"));
    EXPECT_TRUE(Logged("\"Imp\": \"x\" is no whole number; the entry is dropped"));
}

} // namespace
} // namespace EngineTests
