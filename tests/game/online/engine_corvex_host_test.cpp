#include "corvex/hosting/corvex_engine.h"
#include "engine/core/application.h"
#include "game/online/engine_corvex_host.h"
#include "game/online/engine_log_output.h"
#include "runtime/errors.h"
#include "tests/game/online/online_engine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace OnlineTests
{
namespace
{

using Dunmarrow::Corvex::RuntimePlatform;
using Dunmarrow::Corvex::Logging::LogType;
using ProjectTarn::Corvex::EngineCorvexHost;

class EngineCorvexHostTest : public OnlineEngineTest
{
};

TEST_F(EngineCorvexHostTest, TheInstalledHostAnswersWithTheApplicationsFacts)
{
    struct Case
    {
        bool isEditor;
        bool developmentBuild;
        RuntimePlatform platform;
    };
    constexpr std::array<Case, 3> CASES{{
        {false, false, RuntimePlatform::LinuxPlayer},
        {false, true, RuntimePlatform::LinuxPlayer},
        {true, true, RuntimePlatform::LinuxEditor},
    }};
    for (const Case& row : CASES)
    {
        Engine::Application::Configure({.productName = "Tarn Test",
                                        .developmentBuild = row.developmentBuild,
                                        .isEditor = row.isEditor,
                                        .dataPath = dataDir.string()});
        const Dunmarrow::Corvex::ICorvexEngineHost& host = Dunmarrow::Corvex::CorvexEngine::Host();
        EXPECT_EQ(host.Platform(), row.platform);
        EXPECT_EQ(host.IsEditor(), row.isEditor);
        EXPECT_EQ(host.IsDevelopmentBuild(), row.developmentBuild);
        EXPECT_EQ(host.ProductName(), "Tarn Test");
        EXPECT_EQ(host.PersistentDataPath(), dataDir.string());
    }
}

TEST(EngineCorvexHostPlatformTest, DesktopNamesMapToTheirEditorOrPlayer)
{
    struct Case
    {
        const char* name;
        RuntimePlatform editor;
        RuntimePlatform player;
    };
    constexpr std::array<Case, 4> CASES{{
        {"Linux", RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxPlayer},
        {"Windows", RuntimePlatform::WindowsEditor, RuntimePlatform::WindowsPlayer},
        {"macOS", RuntimePlatform::MacEditor, RuntimePlatform::MacPlayer},
        {"Plan 9", RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxPlayer},
    }};
    for (const Case& row : CASES)
    {
        EXPECT_EQ(EngineCorvexHost::ToRuntimePlatform(row.name, true), row.editor) << row.name;
        EXPECT_EQ(EngineCorvexHost::ToRuntimePlatform(row.name, false), row.player) << row.name;
    }
}

TEST_F(EngineCorvexHostTest, TheDefaultLogOutputWritesEngineLinesOfTheSameType)
{
    struct Case
    {
        LogType type;
        Engine::LogType engineType;
    };
    constexpr std::array<Case, 5> CASES{{
        {LogType::Error, Engine::LogType::Error},
        {LogType::Assert, Engine::LogType::Assert},
        {LogType::Warning, Engine::LogType::Warning},
        {LogType::Log, Engine::LogType::Log},
        {LogType::Exception, Engine::LogType::Exception},
    }};
    const auto output = Dunmarrow::Corvex::CorvexEngine::Host().DefaultLogHandler();
    const std::array<std::string, 2> arguments{"3", "wolves"};
    for (const Case& row : CASES)
    {
        output->LogFormat(row.type, nullptr, "{0} {1} {{left}}", arguments);
    }
    output->LogFormat(LogType::Warning, nullptr, "{2} past the arguments", arguments);
    output->LogException(std::make_exception_ptr(Runtime::ObjectDisposedException("Storage")), nullptr);

    ASSERT_EQ(logLines.size(), CASES.size() + 2);
    for (size_t index = 0; index < CASES.size(); ++index)
    {
        EXPECT_EQ(logLines[index].type, CASES[index].engineType);
        EXPECT_EQ(logLines[index].text, "3 wolves {left}");
    }
    EXPECT_EQ(logLines[5].type, Engine::LogType::Warning);
    EXPECT_EQ(logLines[5].text, "{2} past the arguments");
    EXPECT_EQ(logLines[6].type, Engine::LogType::Exception);
    EXPECT_EQ(logLines[6].text, Runtime::DescribeException(
                                    std::make_exception_ptr(Runtime::ObjectDisposedException("Storage"))));
}

} // namespace
} // namespace OnlineTests
