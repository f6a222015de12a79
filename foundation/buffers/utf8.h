#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Dunmarrow::Buffers::Utf8
{

/// U+FFFD, which stands in for every malformed sequence.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// One decoded code point and the bytes it took.
struct DecodedCodePoint
{
    char32_t codePoint;
    size_t length;
    bool valid;
};

/// Decodes the code point at the start of `text` (which must not be empty). A malformed sequence yields
/// U+FFFD, not valid, and takes its maximal valid prefix (at least one byte), the way the Unicode
/// standard recommends, so every byte of the input is accounted for.
DecodedCodePoint DecodeNext(std::string_view text);

/// True when `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

/// `text` with every malformed sequence replaced by U+FFFD.
std::string Sanitize(std::string_view text);

/// `bytes` as well-formed UTF-8 text: a copy when they are well-formed, else `Sanitize(bytes)`.
inline std::string Decode(std::string_view bytes)
{
    return IsValid(bytes) ? std::string(bytes) : Sanitize(bytes);
}

namespace Detail
{

/// How many bytes `IsShortAscii` looks at.
inline constexpr size_t SHORT_TEXT_BYTES = 32;

/// 32 bytes of bit 7 followed by 32 zero bytes: the 32 bytes from index 32 - n test bit 7 of exactly the
/// first n bytes of a text.
alignas(64) inline constexpr unsigned char HIGH_BIT_MASKS[2 * SHORT_TEXT_BYTES] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

/// Whether the first `size` (at most 32) of the 32 readable bytes at `bytes` are all ASCII: four word
/// loads, each tested through the matching word of the mask for `size`, and not one branch on the size,
/// which for a stream of short texts of mixed lengths could not be predicted.
inline bool IsShortAscii(const char* bytes, size_t size)
{
    const unsigned char* mask = HIGH_BIT_MASKS + SHORT_TEXT_BYTES - size;
    uint64_t any = 0;
    for (size_t offset = 0; offset < SHORT_TEXT_BYTES; offset += 8)
    {
        uint64_t chunk;
        uint64_t highBits;
        std::memcpy(&chunk, bytes + offset, sizeof(chunk));
        std::memcpy(&highBits, mask + offset, sizeof(highBits));
        any |= chunk & highBits;
    }
    return any == 0;
}

} // namespace Detail

/// `Decode(bytes)` for bytes that more readable memory follows: `readable` bytes from their start (at
/// least as many as there are bytes) may be loaded, so that a short ASCII text, the usual case, is
/// recognised without a branch on its length.
inline std::string Decode(std::string_view bytes, size_t readable)
{
    if (bytes.size() <= Detail::SHORT_TEXT_BYTES && readable >= Detail::SHORT_TEXT_BYTES &&
        Detail::IsShortAscii(bytes.data(), bytes.size()))
    {
        return std::string(bytes);
    }
    return Decode(bytes);
}

/// Appends the UTF-8 form of a code point.
void Append(std::string& text, char32_t codePoint);

/// The longest start of `text` of at most `maxBytes` bytes that ends between two sequences (it never
/// splits a character).
std::string_view Prefix(std::string_view text, size_t maxBytes);

} // namespace Dunmarrow::Buffers::Utf8
