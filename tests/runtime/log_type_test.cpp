#include "runtime/log_type.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace RuntimeTests
{
namespace
{

using Runtime::LogType;

TEST(LogType, EveryTypeHasItsNameAndLinesCarryIt)
{
    const std::array<std::pair<LogType, std::string>, 6> cases{{
        {LogType::Error, "[Error] text"},
        {LogType::Assert, "[Assert] text"},
        {LogType::Warning, "[Warning] text"},
        {LogType::Log, "[Log] text"},
        {LogType::Exception, "[Exception] text"},
        {static_cast<LogType>(9), "[Unknown] text"},
    }};
    for (const auto& [type, line] : cases)
    {
        EXPECT_EQ(Runtime::FormatLogLine(type, "text"), line);
    }
    EXPECT_EQ(static_cast<int32_t>(LogType::Exception), 4);
}

} // namespace
} // namespace RuntimeTests
