#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

/// Ten pixels per character (a Chinese character counts as one), so that widths are easy to follow.
class FixedWidthRasterizer final : public ITextRasterizer
{
public:
    FontMetrics Metrics(const FontStyle&) override { return {8, 2, 12}; }
    int MeasureWidth(std::string_view utf8, const FontStyle&) override
    {
        int characters = 0;
        for (size_t i = 0; i < utf8.size();
             i += static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(utf8[i]))))
        {
            ++characters;
        }
        return characters * 10;
    }
    Bitmap RenderLine(std::string_view, const FontStyle&, int) override { return {}; }
    Bitmap RenderEmoji(std::string_view) override { return {}; }
};

struct WrapCase
{
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(TextWrapTest, BreaksLinesWhereTheTextStopsFitting)
{
    FixedWidthRasterizer rasterizer;
    const auto lines = LayoutTextLines(rasterizer, GetParam().text, {}, GetParam().width);
    std::vector<std::string> texts;
    for (const TextLine& line : lines)
    {
        texts.push_back(line.text);
        EXPECT_EQ(line.width, rasterizer.MeasureWidth(line.text, {}));
    }
    EXPECT_EQ(texts, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest,
                         ::testing::Values(WrapCase{"no wrap at all", 0, {"no wrap at all"}},
                                           WrapCase{"summon the army now", 100, {"summon the", "army now"}},
                                           WrapCase{"first\nsecond line", 0, {"first", "second line"}},
                                           WrapCase{"召唤你的亡灵大军", 30, {"召唤你", "的亡灵", "大军"}},
                                           WrapCase{"gold 金币很多", 60, {"gold 金", "币很多"}},
                                           WrapCase{"unbreakable", 40, {"unbr", "eaka", "ble"}},
                                           WrapCase{"", 50, {""}}));

TEST(Utf8Test, DecodesSequencesAndRejectsBrokenOnes)
{
    EXPECT_EQ(DecodeUtf8("A"), U'A');
    EXPECT_EQ(DecodeUtf8("\xE5\x8F\xAC"), U'召');
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x92\x80"), U'\U0001F480');
    EXPECT_EQ(DecodeUtf8("\xE5\x8F"), U'\uFFFD');
    EXPECT_EQ(DecodeUtf8("\xE5\x41\x41"), U'\uFFFD');
}

} // namespace
} // namespace Engine
