#include "engine/prefs/save_store.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

namespace ProjectTarn
{
namespace
{

namespace fs = std::filesystem;

/// The real program and a real save file under the faults a player's machine can bring.
class TarnSaveFaultsTest : public TarnProgramFixture
{
protected:
    /// Runs SQL on the save file as another program would.
    void Sql(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    bool SomethingWasMovedAside() const
    {
        for (const auto& entry : fs::directory_iterator(Path("data")))
        {
            if (entry.path().filename().string().starts_with("save.db.damaged-"))
            {
                return true;
            }
        }
        return false;
    }

    /// Expects the save that a fresh game writes when it quits.
    void ExpectAFreshSave() const
    {
        Engine::SaveStore save(SavePath());
        EXPECT_EQ(save.GetInt("currencyGold"), 1000);
        EXPECT_EQ(save.GetBoolMap("GAME_STATUS_SAVE"),
                  (Engine::SaveStore::BoolMap{{"GAME_STATUS_FIRST_BATTLE", true},
                                              {"GAME_STATUS_FIRST_GAME", false},
                                              {"GAME_STATUS_FIRST_ROUND_1", true},
                                              {"GAME_STATUS_FIRST_ROUND_2", true},
                                              {"GAME_STATUS_FIRST_TECH", true}}));
    }
};

/// Another program's connection to the save, holding a lock until the test ends.
class LockHolder
{
public:
    LockHolder(const std::string& path, const char* sql)
    {
        sqlite3_open(path.c_str(), &_db);
        _held = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder()
    {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    bool Held() const { return _held; }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

TEST_F(TarnSaveFaultsTest, ASaveAnotherProgramKeepsLockedIsKeptAndTheStartIsRefused)
{
    SeedSave(4321);
    const std::string before = Read("data/save.db");
    {
        LockHolder other(SavePath(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.Held());

        EXPECT_EQ(Run("--headless --backend off --battle 1"), 1);
    }
    EXPECT_TRUE(Said("cannot start: the save data/save.db cannot be used: another program keeps it locked "
                     "(database is locked); it is left as it is"))
        << Read("err.txt");
    EXPECT_EQ(Read("out.txt"), "");
    EXPECT_FALSE(SomethingWasMovedAside());
    EXPECT_EQ(Read("data/save.db"), before);
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetInt("currencyGold"), 4321);
}

TEST_F(TarnSaveFaultsTest, ASaveThatCannotBeWrittenIsAFailureTheResultLineAndTheExitCodeTell)
{
    SeedSave(4321);
    {
        // Reading is still allowed, so the game starts; every write waits for the lock in vain.
        LockHolder other(SavePath(), "BEGIN; SELECT count(*) FROM entries;");
        ASSERT_TRUE(other.Held());

        EXPECT_EQ(Run("--headless --backend off --battle 1 --seed 5"), 5);
    }
    EXPECT_EQ(ResultLine()["save"], "failed");
    EXPECT_TRUE(
        Said("tarn: the game could not be saved to data/save.db: another program keeps the file locked "
             "(database is locked)"))
        << Read("err.txt");
    EXPECT_FALSE(Said("not an error"));
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetInt("currencyGold"), 4321) << "the old save is whole";
}

TEST_F(TarnSaveFaultsTest, AnEmptySaveFileOrOneWithoutTheTableStartsAFreshGame)
{
    Write("data/save.db", "");
    ASSERT_EQ(Run("--headless --backend off --frames 5"), 0) << Read("err.txt");
    ExpectAFreshSave();

    fs::remove(SavePath());
    Sql("CREATE TABLE unrelated (x)");
    ASSERT_EQ(Run("--headless --backend off --frames 5"), 0) << Read("err.txt");
    ExpectAFreshSave();
}

TEST_F(TarnSaveFaultsTest, GoldAndStarsOutsideTheirRangesAreRepairedAndLogged)
{
    SeedSave(0);
    Sql("UPDATE entries SET value = 2147483648 WHERE key = 'currencyGold';"
        "INSERT INTO entries VALUES ('MinionStarLevelDict', 5, '{\"Bone\": 200, \"Zombie\": -50, \"Imp\": "
        "\"abc\"}'),"
        "('currencyHuman', 0, 'abc'), ('prisonLevel', 0, 1099511627776);");

    ASSERT_EQ(Run("--headless --backend off --frames 5"), 0) << Read("err.txt");

    Engine::SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currencyGold"), INT_MAX);
    const Engine::SaveStore::IntMap stars = save.GetIntMap("MinionStarLevelDict");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_GT(stars.at("Bone"), 0);
    EXPECT_LT(stars.at("Bone"), 200);
    EXPECT_EQ(stars.at("Zombie"), 0);
    EXPECT_EQ(save.GetInt("currencyHuman", -1), 0);
    EXPECT_TRUE(Said("\"currencyGold\": 2147483648 is beyond the int range")) << Read("err.txt");
    EXPECT_TRUE(Said("\"MinionStarLevelDict.Bone\" holds 200"));
    EXPECT_TRUE(Said("\"MinionStarLevelDict.Zombie\" holds -50"));
    EXPECT_TRUE(Said("\"Imp\": \"abc\" is no whole number"));
    EXPECT_TRUE(Said("\"currencyHuman\" cannot be read (not a whole number)"));
    EXPECT_TRUE(Said("\"prisonLevel\": 1099511627776 is beyond the int range"));
}

} // namespace
} // namespace ProjectTarn
