#include "foundation/buffers/utf8.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Utf8Test, DecodingWithReadableMemoryAfterTheTextLooksAtTheTextAlone)
{
    // Every length the word-wise check covers and a few past it; the text sits in a block whose other
    // bytes are never ASCII, and its one non-ASCII byte (when it has one) is at each place in turn.
    for (size_t length = 0; length <= 40; ++length)
    {
        for (size_t marked = 0; marked <= length; ++marked)
        {
            std::string block(length + 64, '\xFF');
            for (size_t index = 0; index < length; ++index)
            {
                block[index] = static_cast<char>('a' + index % 26);
            }
            // A lone continuation byte at `marked` (none when marked == length).
            if (marked < length)
            {
                block[marked] = '\x80';
            }
            const std::string_view text(block.data(), length);
            EXPECT_EQ(Utf8::Decode(text, block.size()), Utf8::Sanitize(text)) << length << " / " << marked;
        }
    }
}

} // namespace
} // namespace Dunmarrow::Buffers
