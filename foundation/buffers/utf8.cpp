#include "foundation/buffers/utf8.h"

#include "foundation/buffers/little_endian.h"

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

namespace
{

// True when no byte has its high bit set: words of eight bytes, the last one overlapping its predecessor,
// ORed together, so that a short text costs a few instructions and no branch per byte.
bool IsAscii(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    uint64_t any = 0;
    if (text.size() >= 8)
    {
        for (size_t index = 0; index + 8 <= text.size(); index += 8)
        {
            any |= LittleEndian::Load<uint64_t>(bytes + index);
        }
        any |= LittleEndian::Load<uint64_t>(bytes + text.size() - 8);
    }
    else
    {
        for (size_t index = 0; index < text.size(); ++index)
        {
            any |= static_cast<uint64_t>(bytes[index]);
        }
    }
    return (any & 0x8080'8080'8080'8080ull) == 0;
}

} // namespace

bool IsValid(std::string_view text)
{
    if (IsAscii(text))
    {
        return true;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end)
    {
        if (end - p >= 8)
        {
            // Eight ASCII bytes, or four two-byte sequences (lead 110xxxxx other than C0 and C1, then
            // 10xxxxxx), the common runs of Latin, Greek and Cyrillic text, are checked as one word.
            const auto word = LittleEndian::Load<uint64_t>(reinterpret_cast<const std::byte*>(p));
            const bool ascii = (word & 0x8080'8080'8080'8080ull) == 0;
            const bool pairs = (word & 0xC0E0'C0E0'C0E0'C0E0ull) == 0x80C0'80C0'80C0'80C0ull &&
                               (((word & 0x001E'001E'001E'001Eull) + 0x7FFF'7FFF'7FFF'7FFFull) &
                                0x8000'8000'8000'8000ull) == 0x8000'8000'8000'8000ull;
            if (ascii || pairs)
            {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            ++p;
            continue;
        }
        const size_t length = SequenceLength(lead);
        if (length == 0 || static_cast<size_t>(end - p) < length || !SecondByteFits(lead, p[1]))
        {
            return false;
        }
        for (size_t index = 2; index < length; ++index)
        {
            if (!IsContinuation(p[index]))
            {
                return false;
            }
        }
        p += length;
    }
    return true;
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

std::string_view Prefix(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
    {
        return text;
    }
    // Back over the continuation bytes (10xxxxxx) of the sequence the cut would split.
    size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    {
        --length;
    }
    return text.substr(0, length);
}

} // namespace Dunmarrow::Buffers::Utf8
