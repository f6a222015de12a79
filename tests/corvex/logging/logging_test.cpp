#include "corvex/logging/aggregate_logger.h"
#include "corvex/logging/category_logger.h"
#include "corvex/logging/default_log_output.h"
#include "corvex/logging/default_logger.h"
#include "corvex/logging/default_logger_factory.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Dunmarrow::Corvex::Logging
{
namespace
{

using Testing::LogLine;
using Testing::ScopedEngineHost;

/// A handler that keeps what it is given, or fails on every call.
class RecordingHandler final : public Runtime::Object, public ILogHandler
{
public:
    explicit RecordingHandler(bool fails = false) : _fails(fails) {}
    void LogFormat(LogType type, const Runtime::Object*, std::string_view format,
                   std::span<const std::string> arguments) override
    {
        if (_fails)
        {
            throw Runtime::InvalidOperationException("handler is broken");
        }
        lines.push_back({type, CompositeFormat(format, arguments)});
    }
    void LogException(const std::exception_ptr& error, const Runtime::Object*) override
    {
        lines.push_back({LogType::Exception, Runtime::DescribeException(error)});
    }
    std::vector<LogLine> lines;

private:
    bool _fails;
};

class HandlerProvider final : public Runtime::Object, public ILogHandlerProvider
{
public:
    HandlerProvider(std::shared_ptr<ILogHandler> handler, std::string tagFormat,
                    std::optional<LogColor> color = {})
        : _info(std::move(handler), true, std::move(tagFormat), color)
    {
    }
    LogHandlerInfo CreateLogHandler() override { return _info; }

private:
    LogHandlerInfo _info;
};

class LoggingTest : public ::testing::Test
{
protected:
    /// A factory over the given handlers (tag format "{0}: ") in the named environment.
    std::shared_ptr<DefaultLoggerFactory> Factory(std::vector<std::shared_ptr<ILogHandlerProvider>> providers,
                                                  const char* environment, std::optional<LogType> level = {})
    {
        auto list = std::make_shared<Runtime::ObjectList<ILogHandlerProvider>>();
        for (const auto& provider : providers)
        {
            list->Append(Runtime::Detail::ToObject(provider));
        }
        std::shared_ptr<Configuration::IOption<LoggingSettings>> option;
        if (level.has_value())
        {
            option = std::make_shared<Configuration::Option<LoggingSettings>>(LoggingSettings{*level});
        }
        return std::make_shared<DefaultLoggerFactory>(
            list,
            std::make_shared<DefaultEnvironment>(std::nullopt, std::nullopt, environment,
                                                 RuntimePlatform::LinuxPlayer),
            option);
    }
    std::shared_ptr<DefaultLoggerFactory> Factory(const char* environment = "Development",
                                                  std::optional<LogType> level = {})
    {
        return Factory({std::make_shared<HandlerProvider>(_handler, "{0}: ")}, environment, level);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const LogLine& line : _handler->lines)
        {
            texts.push_back(line.text);
        }
        return texts;
    }

    ScopedEngineHost _engine;
    std::shared_ptr<RecordingHandler> _handler = std::make_shared<RecordingHandler>();
};

TEST(LogFilterTest, EachFilterPassesItsTypes)
{
    // Rows: filter Error, Assert, Warning, Log, Exception; columns: message types in the same order.
    const bool expected[5][5] = {
        {true, false, false, false, true},  {true, true, false, false, true},
        {true, true, true, false, true},    {true, true, true, true, true},
        {false, false, false, false, true},
    };
    for (int filter = 0; filter < 5; ++filter)
    {
        for (int type = 0; type < 5; ++type)
        {
            EXPECT_EQ(IsLogTypeAllowedBy(static_cast<LogType>(filter), static_cast<LogType>(type)),
                      expected[filter][type])
                << "filter " << filter << ", type " << type;
        }
    }
}

TEST_F(LoggingTest, CategoryLoggerTagsMessagesAndBracesSurvive)
{
    const auto logger = Factory()->CreateLogger("Dunmarrow.Corvex.Sample");
    logger->Log("a {0} b {{c}}");
    logger->LogWarning("other tag", "warned");
    logger->LogFormat(LogType::Error, "{0} of {1}", 3, 4.5);
    logger->Log(LogType::Log, nullptr);
    logger->Log(LogType::Log, 0.1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Dunmarrow.Corvex.Sample: a {0} b {{c}}",
                           "other tag: warned",
                           "Dunmarrow.Corvex.Sample: 3 of 4.5",
                           "Dunmarrow.Corvex.Sample: <null>",
                           "Dunmarrow.Corvex.Sample: 0.1",
                       }));
    EXPECT_EQ(_handler->lines[1].type, LogType::Warning);
}

TEST_F(LoggingTest, WarningFilterDropsPlainMessagesOnly)
{
    const auto logger = Factory("Development", LogType::Warning)->CreateLogger("C");
    logger->Log("dropped");
    logger->LogWarning("warning");
    logger->LogError("error");
    logger->Log(LogType::Assert, "assert");
    logger->LogException(std::make_exception_ptr(Runtime::InvalidOperationException("boom")));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"C: warning", "C: error", "C: assert",
                                                 "InvalidOperationException: boom"}));
}

TEST_F(LoggingTest, DisabledAggregateDropsEverythingIncludingExceptions)
{
    const auto factory = Factory();
    factory->CreateLogger("")->SetLogEnabled(false);
    const auto logger = factory->CreateLogger("C");
    logger->LogError("error");
    logger->LogException(std::make_exception_ptr(Runtime::InvalidOperationException("boom")));
    EXPECT_TRUE(_handler->lines.empty());
}

TEST_F(LoggingTest, DebugMessagesAreWrittenOnlyInDevelopmentAndStaging)
{
    const std::pair<const char*, bool> cases[] = {
        {"Development", true}, {"staging", true}, {"Production", false}, {nullptr, false}};
    for (const auto& [environment, debug] : cases)
    {
        SCOPED_TRACE(environment != nullptr ? environment : "none");
        _handler->lines.clear();
        const auto logger = std::dynamic_pointer_cast<IDebugLogger>(
            Factory({std::make_shared<HandlerProvider>(_handler, "{0}: ")},
                    environment != nullptr ? environment : "", {})
                ->CreateLogger("C"));
        ASSERT_NE(logger, nullptr);
        logger->LogDebugWarning("debug warning");
        logger->LogWarning("warning");
        EXPECT_EQ(logger->IsDebugLoggingEnabled(), debug);
        EXPECT_EQ(_handler->lines.size(), debug ? 2u : 1u);
    }
}

TEST_F(LoggingTest, UnusableTagFormatFallsBackToTheRawTag)
{
    const auto logger =
        Factory({std::make_shared<HandlerProvider>(_handler, "{0")}, "Development")->CreateLogger("C");
    logger->Log("message");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Cmessage"});
}

TEST_F(LoggingTest, RichTextTagsOnlyInsideTheEditor)
{
    const LogHandlerInfo plain(_handler, true, "{0}: ", std::nullopt);
    const LogHandlerInfo coloured(_handler, true, "{0}: ", LogColor{1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(plain.FormatRichTextTag("C"), "C: ");
    _engine->isEditor = true;
    EXPECT_EQ(plain.FormatRichTextTag("C"), "<b>C: </b>");
    EXPECT_EQ(coloured.FormatRichTextTag("C"), "<b><color=#FF8000>C: </color></b>");
    EXPECT_EQ(LogHandlerInfo(_handler, false, "{0}: ", std::nullopt).FormatRichTextTag("C"), "C: ");
    EXPECT_EQ(plain.FormatRichTextTag(""), "");
}

TEST_F(LoggingTest, FailingHandlerIsReportedAndTheOthersStillLog)
{
    const auto broken = std::make_shared<RecordingHandler>(true);
    const auto logger = Factory({std::make_shared<HandlerProvider>(broken, "{0}: "),
                                 std::make_shared<HandlerProvider>(_handler, "{0}: ")},
                                "Development")
                            ->CreateLogger("C");
    logger->Log("still here");
    EXPECT_EQ(Texts(), std::vector<std::string>{"C: still here"});
    EXPECT_TRUE(_engine->HasLine(LogType::Exception, "InvalidOperationException: handler is broken"));
}

TEST_F(LoggingTest, FactoryHandsOutTheAggregateAndFreshCategoryLoggers)
{
    const auto factory = Factory("Development", LogType::Warning);
    const auto aggregate = factory->CreateLogger("");
    EXPECT_EQ(aggregate, factory->CreateLogger(""));
    EXPECT_EQ(aggregate->FilterLogType(), LogType::Warning);
    EXPECT_EQ(aggregate->LogHandler(), std::dynamic_pointer_cast<ILogHandler>(aggregate));
    try
    {
        aggregate->SetLogHandler(_handler);
        FAIL() << "the aggregate's handler is fixed";
    }
    catch (const Runtime::NotSupportedException& error)
    {
        EXPECT_EQ(error.Message(), "AggregateLogger does not support setting logHandler.");
    }

    const auto first = factory->CreateLogger("Same");
    const auto second = factory->CreateLogger("Same");
    EXPECT_NE(first, second);
    first->LogWarning("one");
    second->LogWarning("one");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Same: one", "Same: one"}));
    EXPECT_EQ(factory->CreateLogger<LoggingTest>()->LogHandler(), aggregate->LogHandler());
    EXPECT_EQ(Factory("Development")->CreateLogger("C")->FilterLogType(), LogType::Log);
}

TEST_F(LoggingTest, FactoryNeedsHandlerProvidersAndAnEnvironment)
{
    EXPECT_THROW(
        DefaultLoggerFactory(nullptr,
                             std::make_shared<DefaultEnvironment>(std::nullopt, std::nullopt, std::nullopt,
                                                                  RuntimePlatform::LinuxPlayer),
                             nullptr),
        Runtime::ArgumentNullException);
}

TEST_F(LoggingTest, DefaultLoggerWithoutFactoryWritesToTheEngine)
{
    DefaultLogger logger(nullptr);
    logger.LogWarning("tag", "to the engine");
    EXPECT_FALSE(logger.IsDebugLoggingEnabled());
    EXPECT_TRUE(_engine->HasLine(LogType::Warning, "tag: to the engine"));

    DefaultLogger overFactory(Factory());
    overFactory.Log("untagged");
    EXPECT_TRUE(overFactory.IsDebugLoggingEnabled());
    EXPECT_EQ(Texts(), std::vector<std::string>{"untagged"});
}

TEST(DefaultLogOutputTest, WritesOneLinePerMessageToTheLogFile)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("tarn-log-output-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto file = folder / "logs" / "tarn.log";
    {
        DefaultLogOutput output(file.string());
        const std::array<std::string, 1> arguments{"world"};
        output.LogFormat(LogType::Warning, nullptr, "hello {0}", arguments);
        output.LogFormat(LogType::Log, nullptr, "broken {", {});
        output.LogException(std::make_exception_ptr(Runtime::InvalidOperationException("boom")), nullptr);
    }
    std::ifstream read(file);
    std::stringstream text;
    text << read.rdbuf();
    EXPECT_EQ(text.str(),
              "[Warning] hello world\n[Log] broken {\n[Exception] InvalidOperationException: boom\n");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Dunmarrow::Corvex::Logging
