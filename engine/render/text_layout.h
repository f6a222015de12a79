#pragma once

#include "engine/render/text_rasterizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// One laid-out line of text and its width in pixels.
struct TextLine
{
    std::string text;
    int width = 0;
};

/// Splits text into lines: at every "\n", and, when `wrapWidth` > 0, before the word that would pass
/// that width. Words break at spaces and between Chinese characters; a word wider than the whole line
/// breaks between characters. Spaces at a wrap are dropped.
std::vector<TextLine> LayoutTextLines(ITextRasterizer& rasterizer, std::string_view utf8,
                                      const FontStyle& style, int wrapWidth);

/// The byte length of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes).
int Utf8SequenceLength(unsigned char lead);

/// The code point of the UTF-8 sequence at the start of `utf8` (U+FFFD if it is malformed).
char32_t DecodeUtf8(std::string_view utf8);

} // namespace Engine
