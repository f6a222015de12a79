#pragma once

#include "engine/prefs/save_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ProjectTarn
{

/// How one run of a `tarn` program is started.
struct TarnLaunch
{
    /// TARN_ASSETS_DIR; empty leaves it unset, so that the program finds its assets itself.
    std::string assets = TARN_SOURCE_DIR "/assets";
    /// SDL_VIDEODRIVER; empty leaves SDL to pick one (there is no display either way).
    std::string videoDriver = "dummy";
    /// More environment, "NAME=value ...".
    std::string environment;
    /// The program to run.
    std::string program = TARN_BINARY_DIR "/game/app/tarn";
    /// Pass "--data-dir data" (the test's own folder) before the switches.
    bool dataDir = true;
};

/// Runs a built (or installed) `tarn` as CI does: no display, no sound card, in a fresh folder of its
/// own, with the player's data in "data" there unless told otherwise.
class TarnProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
        {
            c = c == '/' ? '-' : c;
        }
        _folder =
            std::filesystem::temp_directory_path() / ("tarn-e2e-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

public:
    /// Runs tarn with `args` in the test's folder; returns its exit code, keeps its output in
    /// out.txt and err.txt.
    int Run(const std::string& args, const TarnLaunch& launch = {}) const
    {
        const int status = std::system(Command(args, launch).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// The shell command that runs tarn with `args` in the test's folder (as the shell's own process),
    /// its output going to `<output>out.txt` and `<output>err.txt`.
    std::string Command(const std::string& args, const TarnLaunch& launch,
                        const std::string& output = {}) const
    {
        std::string command =
            "cd '" + _folder.string() +
            "' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u TARN_ASSETS_DIR -u SDL_VIDEODRIVER "
            "SDL_AUDIODRIVER=dummy";
        if (!launch.assets.empty())
        {
            command += " TARN_ASSETS_DIR='" + launch.assets + "'";
        }
        if (!launch.videoDriver.empty())
        {
            command += " SDL_VIDEODRIVER=" + launch.videoDriver;
        }
        return command + " " + launch.environment + " '" + launch.program + "'" +
               (launch.dataDir ? " --data-dir data " : " ") + args + " > " + output + "out.txt 2> " + output +
               "err.txt";
    }

    std::filesystem::path Path(const std::string& name) const { return _folder / name; }

    /// A file of the test's folder, whole.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories((_folder / name).parent_path());
        std::ofstream(_folder / name, std::ios::binary) << text;
    }

    /// Writes a script into the test's folder and returns its name.
    std::string Script(const std::string& text) const
    {
        Write("script.txt", text);
        return "script.txt";
    }

    /// The object at `path` of a scene the script dumped to the file `dump`.
    nlohmann::json Object(const std::string& dump, const std::string& path) const
    {
        const nlohmann::json scene = nlohmann::json::parse(Read(dump));
        for (const auto& object : scene["objects"])
        {
            if (object["path"] == path)
            {
                return object;
            }
        }
        ADD_FAILURE() << "no " << path << " in " << dump;
        return {};
    }

    /// Whether the object at `path` of the dump `dump` is drawn, and its text ("" for none).
    bool DrawnIn(const std::string& dump, const std::string& path) const
    {
        const nlohmann::json object = Object(dump, path);
        return object.contains("drawn") && object["drawn"].get<bool>();
    }
    std::string TextIn(const std::string& dump, const std::string& path) const
    {
        const nlohmann::json object = Object(dump, path);
        return object.contains("text") ? object["text"].get<std::string>() : std::string();
    }

    /// The error output holds `text`.
    bool Said(const std::string& text) const { return Read("err.txt").find(text) != std::string::npos; }

    /// A copy of the shipped assets in "assets" of the test's folder, to damage.
    std::string CopyAssets() const
    {
        std::filesystem::copy(TARN_SOURCE_DIR "/assets", _folder / "assets",
                              std::filesystem::copy_options::recursive);
        return (_folder / "assets").string();
    }

    /// The save file of the "data" folder.
    std::string SavePath() const { return (_folder / "data" / "save.db").string(); }
    /// Writes a save as an earlier run would have left it: past the welcome, and with
    /// `tutorialsSeen` past the first battle's tutorials too.
    void SeedSave(int32_t gold, bool tutorialsSeen = false) const
    {
        std::filesystem::create_directories(_folder / "data");
        Engine::SaveStore store(SavePath());
        store.SetInt("currencyGold", gold);
        Engine::SaveStore::BoolMap flags{{"GAME_STATUS_FIRST_GAME", false}};
        if (tutorialsSeen)
        {
            for (const char* flag : {"GAME_STATUS_FIRST_BATTLE", "GAME_STATUS_FIRST_ROUND_1",
                                     "GAME_STATUS_FIRST_ROUND_2", "GAME_STATUS_FIRST_TECH"})
            {
                flags[flag] = false;
            }
        }
        store.SetBoolMap("GAME_STATUS_SAVE", std::move(flags));
        ASSERT_TRUE(store.Commit());
    }

    /// The JSON line a battle run printed.
    nlohmann::json ResultLine() const
    {
        std::istringstream lines(Read("out.txt"));
        std::string line;
        while (std::getline(lines, line))
        {
            if (line.starts_with("{"))
            {
                return nlohmann::json::parse(line);
            }
        }
        ADD_FAILURE() << "no result line in: " << Read("out.txt");
        return nlohmann::json::object();
    }

    /// Runs `program` from the test's folder with nothing pointing it at its assets, as a player would
    /// start it: `tarn --headless --battle 1 --seed 7`, which must play a whole battle, start its local
    /// backend from the assets it found, save, and log no error.
    void ExpectABattleFromAnotherFolder(const std::string& program) const
    {
        TarnLaunch launch;
        launch.assets.clear();
        launch.program = program;

        ASSERT_EQ(Run("--headless --battle 1 --seed 7", launch), 0) << Read("err.txt");

        const nlohmann::json line = ResultLine();
        EXPECT_TRUE(line["result"] == "win" || line["result"] == "lose") << line;
        EXPECT_GE(line["rounds"].get<int>(), 1);
        EXPECT_EQ(line["save"], "ok");
        EXPECT_TRUE(Said("Local backend listening on http://127.0.0.1:")) << Read("err.txt");
        EXPECT_FALSE(Said("[Error]")) << Read("err.txt");
    }

    std::filesystem::path _folder;
};

} // namespace ProjectTarn
