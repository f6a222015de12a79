#include "engine/platform/sdl/sdl_surfaces.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ProjectTarn
{
namespace
{

namespace fs = std::filesystem;

/// Runs the built `tarn` as CI does: no display, no sound card, in a fresh folder of its own.
class TarnProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _folder =
            fs::temp_directory_path() / ("tarn-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    /// Runs tarn with `args` in the test's folder; returns its exit code, keeps its output.
    int Run(const std::string& args, const std::string& videoDriver = "dummy")
    {
        const std::string command = "cd '" + _folder.string() + "' && SDL_VIDEODRIVER=" + videoDriver +
                                    " SDL_AUDIODRIVER=dummy TARN_ASSETS_DIR='" TARN_SOURCE_DIR
                                    "/assets' '" TARN_BINARY_DIR "/game/app/tarn' --data-dir data " +
                                    args + " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Writes a script into the test's folder and returns its name.
    std::string Script(const std::string& text)
    {
        std::ofstream(_folder / "script.txt") << text;
        return "script.txt";
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(_folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// The dumped object at `path`.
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

    fs::path _folder;
};

TEST_F(TarnProgramTest, AScriptedTourTapsWaitsDumpsAndTakesPictures)
{
    ASSERT_EQ(Run("--headless --showcase --script '" TARN_SOURCE_DIR
                  "/tests/game/app/showcase_tour.txt' --screenshot last.png"),
              0)
        << Read("err.txt");

    EXPECT_EQ(Object("menu.json", "UI/Widgets/TapCount")["text"], "Taps: 2");
    EXPECT_EQ(Object("menu.json", "UI/Widgets/Budget/Count")["text"], "11/12");
    EXPECT_EQ(Object("menu.json", "UI/Widgets/LockedBtn")["interactable"], false);
    EXPECT_EQ(Object("menu.json", "UI/Menu")["activeInHierarchy"], true);
    EXPECT_EQ(Object("after.json", "UI/Menu")["activeInHierarchy"], false);

    SDL_Surface* surface = IMG_Load((_folder / "menu.png").string().c_str());
    ASSERT_NE(surface, nullptr);
    const Engine::Bitmap picture = Engine::ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 1170);
    // The dump's rectangle of the resume button is where its green face shows in the picture.
    const nlohmann::json rect = Object("menu.json", "UI/Menu/Panel/ResumeBtn")["rect"];
    const Engine::Color32 face =
        picture.At(static_cast<int>(rect["x"].get<float>() + 12),
                   static_cast<int>(rect["y"].get<float>() + rect["height"].get<float>() * 0.3f));
    EXPECT_GT(face.g, face.r + 60);
    EXPECT_GT(face.g, face.b + 30);
    EXPECT_TRUE(fs::exists(_folder / "last.png"));
}

struct FailureCase
{
    const char* name;
    const char* script;
    int exitCode;
    const char* message;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class TarnScriptFailureTest : public TarnProgramTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TarnScriptFailureTest, ABadScriptStopsWithAClearMessage)
{
    EXPECT_EQ(Run("--headless --showcase --script " + Script(GetParam().script)), GetParam().exitCode);
    EXPECT_NE(Read("err.txt").find(GetParam().message), std::string::npos) << Read("err.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TarnScriptFailureTest,
    ::testing::Values(FailureCase{"UnknownCommand", "frames 1\njump UI\n", 2,
                                  "script line 2: unknown command \"jump\""},
                      FailureCase{"NotANumber", "wait soon\n", 2, "\"soon\" is not a number"},
                      FailureCase{"UnknownKey", "key Hyper\n", 2, "unknown key"},
                      FailureCase{"BadFocus", "focus maybe\n", 2, "focus is \"on\" or \"off\""},
                      FailureCase{"AwaitWithoutText", "await-log  \n", 2, "\"await-log\" takes a text"},
                      FailureCase{"ClockWithoutSeconds", "clock\n", 2, "\"clock\" takes 1 argument(s)"},
                      FailureCase{"MissingObject", "frames 1\ntap UI/NoSuchButton\n", 3,
                                  "there is no object UI/NoSuchButton"},
                      FailureCase{"Covered", "frames 1\nkey Escape\nwait 0.1\ntap UI/Widgets/SummonBtn\n", 3,
                                  "UI/Widgets/SummonBtn is covered by UI/Menu"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(TarnProgramTest, ABattleRunPlaysTheLevelWithTheBuiltInPlayerAndReportsOneLine)
{
    ASSERT_EQ(Run("--headless --backend off --battle 1 --seed 5"), 0) << Read("err.txt");

    const nlohmann::json line = nlohmann::json::parse(Read("out.txt"));
    EXPECT_EQ(line["level"], 1);
    EXPECT_TRUE(line["result"] == "win" || line["result"] == "lose") << line;
    EXPECT_GE(line["rounds"].get<int>(), 1);
    EXPECT_GE(line["gold"].get<int>(), 0);
    EXPECT_GE(line["humans"].get<int>(), 0);
    EXPECT_EQ(line["digest"].get<std::string>().size(), 32u);
    EXPECT_TRUE(fs::exists(_folder / "data" / "save.db")) << "the end of the battle is saved";
}

TEST_F(TarnProgramTest, BadSwitchesAreRefusedAndHelpNamesEverySwitch)
{
    EXPECT_EQ(Run("--bogus"), 2);
    EXPECT_NE(Read("err.txt").find("unknown switch --bogus"), std::string::npos);
    EXPECT_EQ(Run("--language fr"), 2);
    EXPECT_NE(Read("err.txt").find("bad value for --language: fr"), std::string::npos);
    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_EQ(Run("--help"), 0);
    for (const char* name : {"--headless", "--data-dir", "--seed", "--frames", "--language", "--screenshot",
                             "--script", "--autoplay", "--backend", "--playfab-title", "--editor",
                             "tap-world", "dump FILE", "focus on|off", "clock SECONDS", "await-log TEXT"})
    {
        EXPECT_NE(Read("out.txt").find(name), std::string::npos) << name;
    }
}

TEST_F(TarnProgramTest, WithoutADisplayTheProgramPointsToHeadless)
{
    EXPECT_EQ(Run("--frames 1", "no-such-video-driver"), 1);
    EXPECT_NE(Read("err.txt").find("tarn --headless"), std::string::npos) << Read("err.txt");
}

} // namespace
} // namespace ProjectTarn
