#include "foundation/buffers/utf8.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Buffers
{
namespace
{

TEST(Utf8Test, PrefixCutsBetweenCharactersOnly)
{
    struct Case
    {
        std::string_view text;
        size_t maxBytes;
        std::string_view expected;
    };
    // "\xC3\xA9" is a two-byte letter, "\xE2\x82\xAC" a three-byte sign.
    for (const Case& cut : {Case{"abc", 5, "abc"}, Case{"abc", 3, "abc"}, Case{"abc", 2, "ab"},
                            Case{"a\xC3\xA9", 2, "a"}, Case{"a\xC3\xA9", 3, "a\xC3\xA9"},
                            Case{"\xE2\x82\xAC"
                                 "x",
                                 2, ""},
                            Case{"\xE2\x82\xAC"
                                 "x",
                                 3, "\xE2\x82\xAC"},
                            Case{"", 0, ""}, Case{"ab", 0, ""}})
    {
        EXPECT_EQ(Utf8::Prefix(cut.text, cut.maxBytes), cut.expected) << cut.text << " / " << cut.maxBytes;
    }
}

} // namespace
} // namespace Dunmarrow::Buffers
