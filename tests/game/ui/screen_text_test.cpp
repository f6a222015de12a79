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

TEST(ScreenTextTest, TermsAreBuiltFromTheTemplateNameWithoutClone)
{
    EXPECT_EQ(UI::TemplateName("Bone(Clone)"), "Bone");
    EXPECT_EQ(UI::TemplateName("Bone(Clone)(Clone)"), "Bone");
    EXPECT_EQ(UI::TemplateName("BoneArcher"), "BoneArcher");
}

} // namespace
} // namespace GameTests
