#include "foundation/buffers/utf8.h"

#include <cstring>

namespace Dunmarrow::Buffers::Utf8
{
namespace
{

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after each lead byte (well-formed UTF-8, Unicode table 3-7).
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead)
    {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return IsContinuation(second);
    }
}

size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        return 4;
    }
    return 0;
}

// Length of the run of ASCII bytes at the start of `text`, eight bytes at a time.
size_t AsciiPrefix(std::string_view text)
{
    size_t index = 0;
    while (index + 8 <= text.size())
    {
        uint64_t word;
        std::memcpy(&word, text.data() + index, 8);
        if ((word & 0x8080'8080'8080'8080ull) != 0)
        {
            break;
        }
        index += 8;
    }
    while (index < text.size() && static_cast<unsigned char>(text[index]) < 0x80)
    {
        ++index;
    }
    return index;
}

} // namespace

DecodedCodePoint DecodeNext(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
    {
        return {lead, 1, true};
    }
    const size_t length = SequenceLength(lead);
    if (length == 0 || text.size() < 2 || !SecondByteFits(lead, static_cast<unsigned char>(text[1])))
    {
        return {REPLACEMENT_CHARACTER, 1, false};
    }
    char32_t codePoint = lead & (0x7F >> length);
    for (size_t index = 1; index < length; ++index)
    {
        if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index])))
        {
            return {REPLACEMENT_CHARACTER, index, false};
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index]) & 0x3F);
    }
    return {codePoint, length, true};
}

bool IsValid(std::string_view text)
{
    size_t index = 0;
    while (true)
    {
        index += AsciiPrefix(text.substr(index));
        if (index == text.size())
        {
            return true;
        }
        const DecodedCodePoint decoded = DecodeNext(text.substr(index));
        if (!decoded.valid)
        {
            return false;
        }
        index += decoded.length;
    }
}

std::string Sanitize(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    size_t index = 0;
    while (index < text.size())
    {
        const DecodedCodePoint decoded = DecodeNext(text.substr(index));
        if (decoded.valid)
        {
            result.append(text, index, decoded.length);
        }
        else
        {
            Append(result, REPLACEMENT_CHARACTER);
        }
        index += decoded.length;
    }
    return result;
}

void Append(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        text.push_back(static_cast<char>(codePoint));
    }
    else if (codePoint < 0x800)
    {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else if (codePoint < 0x10000)
    {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else
    {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace Dunmarrow::Buffers::Utf8
