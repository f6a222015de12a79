#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ProjectTarn
{
namespace
{

namespace fs = std::filesystem;

/// `cmake --install` of this build tree into a prefix of the test's own, and the installed programs
/// run from elsewhere, with nothing pointing them at their assets.
class TarnInstallTest : public TarnProgramFixture
{
protected:
    void SetUp() override
    {
        TarnProgramFixture::SetUp();
        _prefix = Path("prefix");
        const std::string command = std::string(TARN_CMAKE_COMMAND) +
                                    " --install '" TARN_BINARY_DIR "' --prefix '" + _prefix.string() +
                                    "' > '" + Path("install.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << Read("install.txt");
    }

    fs::path _prefix;
};

TEST_F(TarnInstallTest, TheProgramsAssetsDesktopEntryAndIconAreInstalled)
{
    for (const char* file :
         {"bin/tarn", "bin/tarn-backend", "share/tarn/game.json", "share/tarn/minions.json",
          "share/tarn/settings/PlayFabCorvexSettings.json", "share/tarn/localization/terms.json",
          "share/applications/tarn.desktop", "share/icons/hicolor/128x128/apps/tarn.png"})
    {
        EXPECT_TRUE(fs::is_regular_file(_prefix / file)) << file;
    }
    const std::string desktop = Read("prefix/share/applications/tarn.desktop");
    EXPECT_NE(desktop.find("Exec=tarn"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=tarn"), std::string::npos);
    EXPECT_EQ(Read("prefix/share/icons/hicolor/128x128/apps/tarn.png").substr(1, 3), "PNG");
}

TEST_F(TarnInstallTest, TheInstalledGamePlaysABattleFromAnotherFolder)
{
    ExpectABattleFromAnotherFolder((_prefix / "bin" / "tarn").string());
}

TEST_F(TarnInstallTest, TheInstalledBackendFindsItsAssetsAndListens)
{
    const std::string command = "cd '" + _folder.string() + "' && exec env -u TARN_ASSETS_DIR '" +
                                (_prefix / "bin" / "tarn-backend").string() +
                                "' > backend-out.txt 2> backend-err.txt";
    const pid_t backend = ::fork();
    ASSERT_GE(backend, 0);
    if (backend == 0)
    {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool listening = false;
    for (int tries = 0; tries < 6000 && !listening; ++tries)
    {
        listening =
            Read("backend-out.txt").find("tarn-backend listening on http://127.0.0.1:") != std::string::npos;
        int status = 0;
        if (!listening && ::waitpid(backend, &status, WNOHANG) == backend)
        {
            break;
        }
        ::usleep(10000);
    }
    ::kill(backend, SIGTERM);
    ::waitpid(backend, nullptr, 0);
    EXPECT_TRUE(listening) << Read("backend-err.txt");
}

} // namespace
} // namespace ProjectTarn
