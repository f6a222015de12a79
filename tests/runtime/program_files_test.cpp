#include "runtime/program_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Keeps TARN_ASSETS_DIR as the test sets it and puts it back afterwards.
class ProgramAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv("TARN_ASSETS_DIR"))
        {
            _saved = value;
            _had = true;
        }
        ::unsetenv("TARN_ASSETS_DIR");
    }
    void TearDown() override
    {
        if (_had)
        {
            ::setenv("TARN_ASSETS_DIR", _saved.c_str(), 1);
        }
        else
        {
            ::unsetenv("TARN_ASSETS_DIR");
        }
    }

private:
    std::string _saved;
    bool _had = false;
};

TEST_F(ProgramAssetsTest, AProgramInTheBuildTreeFindsTheSourceTreesAssetsWhateverTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(fs::temp_directory_path());

    const Runtime::ProgramAssets found = Runtime::ProgramAssets::Find("game.json");

    fs::current_path(previous);
    EXPECT_EQ(fs::path(found.folder), fs::path(TARN_SOURCE_DIR "/assets"));
    ASSERT_EQ(found.searched.size(), 2u);
    EXPECT_EQ(found.searched[0],
              (fs::path(Runtime::ProgramFolder()) / ".." / "share" / "tarn").lexically_normal());
}

TEST_F(ProgramAssetsTest, AFolderWithoutTheMarkerIsPassedOverAndTheSearchSaysWhereItLooked)
{
    const Runtime::ProgramAssets found = Runtime::ProgramAssets::Find("no-such-file.json");

    EXPECT_EQ(found.folder, "");
    EXPECT_EQ(found.searched.size(), 2u);
}

TEST_F(ProgramAssetsTest, TheEnvironmentNamesTheFolderEvenOneThatHoldsNothing)
{
    ::setenv("TARN_ASSETS_DIR", "/nowhere/assets", 1);

    const Runtime::ProgramAssets found = Runtime::ProgramAssets::Find("game.json");

    EXPECT_EQ(found.folder, "/nowhere/assets");
    EXPECT_EQ(found.searched, (std::vector<std::string>{"/nowhere/assets (TARN_ASSETS_DIR)"}));
}

} // namespace
