#include "engine/core/log.h"
#include "engine/prefs/save_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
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

    std::filesystem::path folder;
    std::string path;
    std::vector<std::string> logLines;
    Engine::Log::Handler previousHandler;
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

} // namespace
} // namespace EngineTests
