#pragma once

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/online/engine_hosts.h"
#include "runtime/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace OnlineTests
{

/// One line of the engine's log.
struct EngineLine
{
    Engine::LogType type;
    std::string text;
};

/// The headless engine with the framework's and the frame-loop tools' engine hosts installed, a
/// development build whose data folder is a fresh temporary folder, the engine log and unobserved
/// asynchronous errors captured.
class OnlineEngineTest : public ::testing::Test
{
protected:
    OnlineEngineTest() : OnlineEngineTest(Engine::ApplicationInfo{.developmentBuild = true}) {}

    explicit OnlineEngineTest(Engine::ApplicationInfo info)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dataDir = std::filesystem::temp_directory_path() /
                  ("tarn-online-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir);
        info.dataPath = dataDir.string();
        info.assetsPath = std::string(TARN_SOURCE_DIR) + "/assets";
        Engine::Application::Configure(std::move(info));
        _previousLog = Engine::Log::SetHandler(
            [this](Engine::LogType type, std::string_view line) {
                logLines.push_back({type, std::string(line)});
            });
        Runtime::SetUnobservedErrorHandler([this](const std::exception_ptr& error, const std::string&)
                                           { unobserved.push_back(error); });
        platform = std::make_unique<Engine::HeadlessPlatform>();
        ProjectTarn::Corvex::EngineHosts::Install();
    }

    ~OnlineEngineTest() override
    {
        platform.reset();
        ProjectTarn::Corvex::EngineHosts::Uninstall();
        Runtime::SetUnobservedErrorHandler(nullptr);
        Engine::Log::SetHandler(_previousLog);
        std::filesystem::remove_all(dataDir);
    }

    /// How many lines of `type` contain `text`.
    int CountLines(Engine::LogType type, const std::string& text) const
    {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [&](const EngineLine& line) {
                                                  return line.type == type &&
                                                         line.text.find(text) != std::string::npos;
                                              }));
    }

    /// Registry names must differ between tests: the framework's registry keeps its entries for the
    /// process.
    static std::string UniqueName(const std::string& prefix)
    {
        static std::atomic<int> s_next = 0;
        return prefix + "-" + std::to_string(++s_next);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::HeadlessPlatform> platform;
    std::vector<EngineLine> logLines;
    std::vector<std::exception_ptr> unobserved;

private:
    Engine::Log::Handler _previousLog;
};

} // namespace OnlineTests
