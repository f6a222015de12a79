#pragma once

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/save_store.h"
#include "game/content/game_scene.h"
#include "game/core/common/message_center.h"
#include "game/core/tutorial/tutorial_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace GameTests
{

/// The whole game built from the repository's assets on the headless engine, with its save file in
/// a fresh temporary data folder and the engine log captured.
class GameFixture : public ::testing::Test
{
protected:
    GameFixture()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _dataDir =
            std::filesystem::temp_directory_path() / ("tarn-game-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_dataDir);
        Engine::ApplicationInfo info;
        info.dataPath = _dataDir.string();
        info.assetsPath = AssetsFolder();
        Engine::Application::Configure(info);
        Core::MessageCenter::Clear();
        _previousLog = Engine::Log::SetHandler([this](Engine::LogType, std::string_view line)
                                               { logLines.emplace_back(line); });
    }

    ~GameFixture() override
    {
        scene.reset();
        platform.reset();
        Engine::Log::SetHandler(_previousLog);
        Core::MessageCenter::Clear();
        std::filesystem::remove_all(_dataDir);
    }

    static std::string AssetsFolder() { return std::string(TARN_SOURCE_DIR) + "/assets"; }
    std::string SavePath() const { return (_dataDir / "save.db").string(); }

    /// Writes a save file before the game starts.
    void SeedSave(const std::function<void(Engine::SaveStore&)>& write)
    {
        std::filesystem::create_directories(_dataDir);
        Engine::SaveStore store(SavePath());
        write(store);
        ASSERT_TRUE(store.Commit());
    }

    /// Builds the game; its managers start with the first frame.
    void BuildGame()
    {
        platform = std::make_unique<Engine::HeadlessPlatform>();
        scene = std::make_unique<Content::GameScene>(AssetsFolder());
    }
    /// Builds the game and runs its first frame, in which the managers start.
    void StartGame()
    {
        BuildGame();
        platform->RunFrames(1);
        SkipTutorialsUnlessPlayed();
    }

    /// Whether a started game plays the tutorials of a fresh game. Without them (the default) it goes
    /// on as for a player who has seen them all, so that no tutorial pause stops a test's battle.
    bool playTutorials = false;
    void SkipTutorialsUnlessPlayed() const
    {
        if (!playTutorials)
        {
            Core::TutorialSystem::CompleteAll();
        }
    }

    /// Quits the game as the player would: quit hooks, then teardown.
    void QuitGame() { platform->Host().Shutdown(); }

    /// Runs frames until `done` holds or `seconds` of frame time have passed; whether it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        const auto frames = static_cast<int64_t>(seconds / platform->Options().frameSeconds);
        for (int64_t i = 0; i < frames && !done(); ++i)
        {
            platform->RunFrames(1);
        }
        return done();
    }

    /// Runs frames for `seconds` of frame time.
    void RunSeconds(double seconds)
    {
        platform->RunFrames(static_cast<int64_t>(seconds / platform->Options().frameSeconds + 0.5));
    }

    /// Runs frames until the round banner has closed (the field moves again).
    void FinishBanner()
    {
        ASSERT_TRUE(RunUntil([] { return Engine::Time::TimeScale() == 1.0f; }, 10.0));
    }

    int CountLog(std::string_view text) const
    {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [text](const std::string& line)
                                              { return line.find(text) != std::string::npos; }));
    }

    std::unique_ptr<Engine::HeadlessPlatform> platform;
    std::unique_ptr<Content::GameScene> scene;
    std::vector<std::string> logLines;

private:
    std::filesystem::path _dataDir;
    Engine::Log::Handler _previousLog;
};

} // namespace GameTests
