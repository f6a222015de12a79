#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "tests/engine/core/temp_data_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace EngineTests
{
namespace
{
using Engine::Localization;

class LocalizationTest : public ::testing::Test
{
protected:
    LocalizationTest()
    {
        previous =
            Engine::Log::SetHandler([this](Engine::LogType, std::string_view m) { log.emplace_back(m); });
        EXPECT_TRUE(Localization::LoadTable(Localization::DefaultTablePath()));
    }
    ~LocalizationTest() override { Engine::Log::SetHandler(previous); }

    TempDataFolder folder{"localization"};
    std::vector<std::string> log;
    Engine::Log::Handler previous;
};

TEST_F(LocalizationTest, TheShippedTableHasEnglishAndSimplifiedChineseForEveryTerm)
{
    ASSERT_EQ(Localization::Languages().size(), 2u);
    EXPECT_EQ(Localization::Languages()[0].name, "English");
    EXPECT_EQ(Localization::Languages()[1].name, "Chinese (Simplified)");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("ToastTextGetGoldPerMin"), "The prisoners earned {0} gold");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese (Simplified)"));
    EXPECT_EQ(Localization::GetTranslation("ToastTextGetGoldPerMin"), "囚犯为你赚取了{0}金币");
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationTest, TheLanguageIsKeptForTheNextRun)
{
    int changes = 0;
    const auto id = Localization::LanguageChanged().Add(std::function<void()>([&] { ++changes; }));
    ASSERT_TRUE(Localization::SetCurrentLanguage("zh-Hans"));
    Localization::LanguageChanged().Remove(id);
    EXPECT_EQ(changes, 1);

    folder.Use();
    ASSERT_TRUE(Localization::LoadTable(Localization::DefaultTablePath()));
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese (Simplified)");
}

TEST_F(LocalizationTest, AMissingTermIsEmptyAndLoggedOnce)
{
    EXPECT_EQ(Localization::GetTranslation("UnitNameNobody"), "");
    EXPECT_EQ(Localization::GetTranslation("UnitNameNobody"), "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], ::testing::HasSubstr("\"UnitNameNobody\""));
}

TEST_F(LocalizationTest, ABrokenTableIsRefusedAndTheOldOneKept)
{
    EXPECT_FALSE(Localization::LoadTableText("{ \"terms\": 3 }", "broken.json"));
    EXPECT_EQ(Localization::GetTranslation("UILabelSeconds"), "s");
}

TEST_F(LocalizationTest, PartsAddTheirTermsAndATermGivenTwiceRefusesTheTable)
{
    EXPECT_EQ(Localization::GetTranslation("UIRewardTitle"), "Rewards")
        << "a term of a part of the shipped table";
    const std::filesystem::path tables = folder.Path() / "tables";
    std::filesystem::create_directories(tables / "more");
    auto write = [&](const std::string& file, const std::string& text)
    { std::ofstream(tables / file) << text; };
    write("more/a.json", R"({"terms": {"Hello": {"en": "Hello", "zh-Hans": "你好"}}})");
    write("more/b.json", R"({"terms": {"UILabelSeconds": {"en": "sec", "zh-Hans": "秒"}}})");
    const std::string languages = R"("languages": [{"name": "English", "code": "en"}])";
    write("good.json", "{" + languages + R"(, "terms": {}, "parts": ["more/a.json"]})");
    write("twice.json",
          "{" + languages + R"(, "terms": {"UILabelSeconds": {"en": "s"}}, "parts": ["more/b.json"]})");
    write("lost.json", "{" + languages + R"(, "terms": {}, "parts": ["more/none.json"]})");

    EXPECT_FALSE(Localization::LoadTable((tables / "twice.json").string()));
    EXPECT_THAT(log.back(), ::testing::HasSubstr("the term \"UILabelSeconds\""));
    EXPECT_FALSE(Localization::LoadTable((tables / "lost.json").string()));
    EXPECT_THAT(log.back(), ::testing::HasSubstr("cannot read its part"));
    EXPECT_EQ(Localization::GetTranslation("UILabelSeconds"), "s") << "the table in use stays";
    EXPECT_FALSE(
        Localization::LoadTableText(R"({"languages": [], "terms": {}, "parts": ["a.json"]})", "text"));

    ASSERT_TRUE(Localization::LoadTable((tables / "good.json").string()));
    EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");
}

} // namespace
} // namespace EngineTests
