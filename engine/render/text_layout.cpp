#include "engine/render/text_layout.h"

namespace Engine
{
namespace
{

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

/// Pieces of one paragraph that may not be split: words with their trailing spaces, single CJK
/// characters.
std::vector<std::string_view> BreakPieces(std::string_view paragraph)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    size_t i = 0;
    bool afterSpace = false;
    while (i < paragraph.size())
    {
        const int len = Utf8SequenceLength(static_cast<unsigned char>(paragraph[i]));
        const char32_t c = DecodeUtf8(paragraph.substr(i));
        const bool space = c == U' ';
        if ((afterSpace && !space) || (IsCjk(c) && i > start))
        {
            pieces.push_back(paragraph.substr(start, i - start));
            start = i;
        }
        afterSpace = space;
        i += static_cast<size_t>(len);
        if (IsCjk(c) && !space)
        {
            // A Chinese character ends its piece, punctuation after it rides along with the next one.
            pieces.push_back(paragraph.substr(start, i - start));
            start = i;
        }
    }
    if (start < paragraph.size())
    {
        pieces.push_back(paragraph.substr(start));
    }
    return pieces;
}

std::string_view TrimTrailingSpaces(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
    {
        s.remove_suffix(1);
    }
    return s;
}

/// The pieces again, with every piece wider than a whole line cut into single characters.
std::vector<std::string_view> SplitOverwide(ITextRasterizer& rasterizer,
                                            const std::vector<std::string_view>& pieces,
                                            const FontStyle& style, int wrapWidth)
{
    std::vector<std::string_view> out;
    for (std::string_view piece : pieces)
    {
        if (rasterizer.MeasureWidth(TrimTrailingSpaces(piece), style) <= wrapWidth)
        {
            out.push_back(piece);
            continue;
        }
        for (size_t i = 0; i < piece.size();)
        {
            const auto len = static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(piece[i])));
            out.push_back(piece.substr(i, len));
            i += len;
        }
    }
    return out;
}

} // namespace

int Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
    {
        return 4;
    }
    if (lead >= 0xE0)
    {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0)
    {
        return 2;
    }
    return 1;
}

char32_t DecodeUtf8(std::string_view utf8)
{
    if (utf8.empty())
    {
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const int len = Utf8SequenceLength(lead);
    if (len == 1)
    {
        return lead < 0x80 ? lead : 0xFFFD;
    }
    if (utf8.size() < static_cast<size_t>(len))
    {
        return 0xFFFD;
    }
    static constexpr unsigned char LEAD_MASK[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t c = lead & LEAD_MASK[len];
    for (int k = 1; k < len; ++k)
    {
        const auto next = static_cast<unsigned char>(utf8[static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80)
        {
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

std::vector<TextLine> LayoutTextLines(ITextRasterizer& rasterizer, std::string_view utf8,
                                      const FontStyle& style, int wrapWidth)
{
    std::vector<TextLine> lines;
    auto emit = [&](std::string_view text)
    {
        const std::string_view trimmed = TrimTrailingSpaces(text);
        lines.push_back({std::string(trimmed), rasterizer.MeasureWidth(trimmed, style)});
    };
    size_t paragraphStart = 0;
    while (true)
    {
        const size_t end = utf8.find('\n', paragraphStart);
        const std::string_view paragraph = utf8.substr(
            paragraphStart, end == std::string_view::npos ? std::string_view::npos : end - paragraphStart);
        if (wrapWidth <= 0)
        {
            emit(paragraph);
        }
        else
        {
            std::string current;
            for (std::string_view piece : SplitOverwide(rasterizer, BreakPieces(paragraph), style, wrapWidth))
            {
                std::string candidate = current + std::string(piece);
                if (current.empty() ||
                    rasterizer.MeasureWidth(TrimTrailingSpaces(candidate), style) <= wrapWidth)
                {
                    current = std::move(candidate);
                    continue;
                }
                emit(current);
                current = std::string(piece);
            }
            emit(current);
        }
        if (end == std::string_view::npos)
        {
            break;
        }
        paragraphStart = end + 1;
    }
    return lines;
}

} // namespace Engine
