#include "corvex/logging/aggregate_logger.h"
#include "corvex/logging/category_logger.h"
#include "corvex/logging/handler_logger.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Logging
{
namespace
{

using Testing::FakeEngineHost;
using Testing::ScopedEngineHost;

/// The three loggers that keep their own switch and filter, each writing to `output`: an aggregate logger
/// (tag format "{0}: "), a category logger "C" in front of a second aggregate logger, a handler logger.
struct Loggers
{
    explicit Loggers(const std::shared_ptr<FakeEngineHost::Output>& output)
        : aggregate(std::make_shared<AggregateLogger>(
              std::vector<LogHandlerInfo>{LogHandlerInfo(output, false, "{0}: ", std::nullopt)}, false)),
          inner(std::make_shared<AggregateLogger>(
              std::vector<LogHandlerInfo>{LogHandlerInfo(output, false, "{0}: ", std::nullopt)}, false)),
          category(std::make_shared<CategoryLogger>("C", inner, nullptr)),
          handler(std::make_shared<HandlerLogger>(output))
    {
    }

    std::shared_ptr<AggregateLogger> aggregate;
    std::shared_ptr<AggregateLogger> inner;
    std::shared_ptr<CategoryLogger> category;
    std::shared_ptr<HandlerLogger> handler;
};

class SwitchedLoggerTest : public ::testing::Test
{
protected:
    /// Logs one message of each kind through `logger` and returns the texts that arrived.
    std::vector<std::string> LogEachKind(ILogger& logger)
    {
        output->lines.clear();
        logger.Log("plain");
        logger.LogWarning("warned");
        logger.LogFormat(LogType::Log, "formatted {0}", 1);
        logger.LogException(std::make_exception_ptr(Runtime::InvalidOperationException("boom")));
        std::vector<std::string> texts;
        for (const Testing::LogLine& line : output->lines)
        {
            texts.push_back(line.text);
        }
        return texts;
    }

    ScopedEngineHost _engine;
    std::shared_ptr<FakeEngineHost::Output> output = std::make_shared<FakeEngineHost::Output>();
    Loggers loggers{output};
};

TEST_F(SwitchedLoggerTest, AggregateAndHandlerLoggersObeyTheirOwnSwitchAndFilter)
{
    for (ILogger* logger :
         {static_cast<ILogger*>(loggers.aggregate.get()), static_cast<ILogger*>(loggers.handler.get())})
    {
        logger->SetFilterLogType(LogType::Warning);
        EXPECT_EQ(LogEachKind(*logger),
                  (std::vector<std::string>{"warned", "InvalidOperationException: boom"}));
        EXPECT_FALSE(logger->IsLogTypeAllowed(LogType::Log));

        logger->SetLogEnabled(false);
        EXPECT_TRUE(LogEachKind(*logger).empty()) << "exceptions are dropped too";
    }
}

TEST_F(SwitchedLoggerTest, ACategoryLoggerLeavesFilteringToTheLoggerBehindIt)
{
    loggers.category->SetFilterLogType(LogType::Error);
    loggers.category->SetLogEnabled(false);
    EXPECT_FALSE(loggers.category->IsLogTypeAllowed(LogType::Warning));
    EXPECT_EQ(LogEachKind(*loggers.category),
              (std::vector<std::string>{"C: plain", "C: warned", "C: formatted 1",
                                        "InvalidOperationException: boom"}));

    loggers.inner->SetFilterLogType(LogType::Warning);
    EXPECT_EQ(LogEachKind(*loggers.category),
              (std::vector<std::string>{"C: warned", "InvalidOperationException: boom"}));
}

TEST_F(SwitchedLoggerTest, TagsAreWrittenTheWayEachLoggerWritesThem)
{
    struct Case
    {
        ILogger* logger;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {loggers.aggregate.get(), {"braces {0}", "T: tagged", "empty tag", "<null>"}},
        {loggers.category.get(), {"C: braces {0}", "T: tagged", "empty tag", "C: <null>"}},
        {loggers.handler.get(), {"braces {0}", "T: tagged", ": empty tag", "<null>"}},
    };
    for (const Case& row : cases)
    {
        output->lines.clear();
        row.logger->Log("braces {0}");
        row.logger->Log("T", "tagged");
        row.logger->Log("", "empty tag");
        row.logger->Log(LogType::Log, nullptr);
        std::vector<std::string> texts;
        for (const Testing::LogLine& line : output->lines)
        {
            texts.push_back(line.text);
        }
        EXPECT_EQ(texts, row.expected);
    }
}

TEST_F(SwitchedLoggerTest, AHandlerLoggerWithoutHandlerWritesNothing)
{
    loggers.handler->SetLogHandler(nullptr);
    EXPECT_TRUE(LogEachKind(*loggers.handler).empty());
    loggers.handler->SetLogHandler(output);
    EXPECT_EQ(LogEachKind(*loggers.handler).size(), 4u);
}

} // namespace
} // namespace Dunmarrow::Corvex::Logging
