#include "foundation/command_line_utils.h"

#include <gtest/gtest.h>

namespace Dunmarrow
{
namespace
{

class CommandLineUtilsTest : public ::testing::Test
{
protected:
    void Words(std::vector<std::string> words) { CommandLineUtils::SetCommandLineArgs(std::move(words)); }
    ~CommandLineUtilsTest() override { CommandLineUtils::SetCommandLineArgs(_processWords); }

    std::vector<std::string> _processWords = CommandLineUtils::GetCommandLineArgs();
};

TEST_F(CommandLineUtilsTest, FlagsAndTheirValues)
{
    Words({"tarn", "--backend", "local", "-s", "-5", "--blank", " ", "--last"});
    struct Case
    {
        const char* name;
        const char* shortName;
        bool present;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"backend", "", true, "local"},       {"seed", "s", true, "-5"},
        {"blank", "", true, std::nullopt},    {"last", "", true, std::nullopt},
        {"Backend", "", false, std::nullopt}, {"back", "", false, std::nullopt},
        {"", "", false, std::nullopt},        {"missing", " ", false, std::nullopt},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(CommandLineUtils::HasCommandLineArgument(item.name, item.shortName), item.present);
        std::string value;
        EXPECT_EQ(CommandLineUtils::TryGetCommandLineArgument(item.name, item.shortName, value),
                  item.value.has_value());
        if (item.value.has_value())
        {
            EXPECT_EQ(value, *item.value);
        }
        EXPECT_EQ(CommandLineUtils::GetCommandLineArgumentOrDefault(item.name, item.shortName, "fallback"),
                  item.value.value_or("fallback"));
    }
}

TEST_F(CommandLineUtilsTest, FirstMatchingFlagWins)
{
    Words({"tarn", "-l", "zh-Hans", "--language", "en"});
    EXPECT_EQ(CommandLineUtils::GetCommandLineArgumentOrDefault("language", "l", "?"), "zh-Hans");
    EXPECT_EQ(CommandLineUtils::GetCommandLineArgumentOrDefault("language", "?"), "en");
}

TEST(CommandLineCaptureTest, ReadsTheProcessWordsAtFirstUse)
{
    const auto& words = CommandLineUtils::GetCommandLineArgs();
    ASSERT_FALSE(words.empty());
    EXPECT_NE(words[0].find("foundation_tests"), std::string::npos);
}

} // namespace
} // namespace Dunmarrow
