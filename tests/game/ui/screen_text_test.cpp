#include "engine/core/scene_object.h"
#include "game/ui/screen_text.h"

#include <gtest/gtest.h>

namespace GameTests
{
namespace
{

TEST(ScreenTextTest, PatternsTakeTheirValuesByPlainReplacement)
{
    EXPECT_EQ(UI::CountText(7, 12), "7/12");
    EXPECT_EQ(UI::CountText(0, 0), "0/0");
    EXPECT_EQ(UI::FormatText("Lv.{0}", {"3"}), "Lv.3");
    EXPECT_EQ(UI::FormatText("{0} / {1}", {"2", "10"}), "2 / 10");
    EXPECT_EQ(UI::FormatText("{0}+{0}", {"{1}", "x"}), "{1}+{1}") << "a value is not read as a pattern again";
    EXPECT_EQ(UI::FormatText("{1}", {"a"}), "{1}") << "a placeholder without a value stays";
}

TEST(ScreenTextTest, FiguresShowUpToSevenSignificantDigitsWithoutTrailingZeros)
{
    EXPECT_EQ(UI::GeneralNumberText(1.4f), "1.4") << "a float's binary rounding does not show";
    EXPECT_EQ(UI::GeneralNumberText(2.0f), "2");
    EXPECT_EQ(UI::GeneralNumberText(0.75), "0.75");
    EXPECT_EQ(UI::GeneralNumberText(1.23456789), "1.234568");
    EXPECT_EQ(UI::GeneralNumberText(123456789.0), "1.234568E+08");
}

TEST(ScreenTextTest, TermsAreBuiltFromTheTemplateNameWithoutClone)
{
    EXPECT_EQ(UI::TemplateName("Bone(Clone)"), "Bone");
    EXPECT_EQ(UI::TemplateName("Bone(Clone)(Clone)"), "Bone");
    EXPECT_EQ(UI::TemplateName("BoneArcher"), "BoneArcher");
}

} // namespace
} // namespace GameTests
