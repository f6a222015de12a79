#pragma once

#include <cstddef>
#include <cstdint>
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

/// Appends the UTF-8 form of a code point.
void Append(std::string& text, char32_t codePoint);

/// The longest start of `text` of at most `maxBytes` bytes that ends between two sequences (it never
/// splits a character).
std::string_view Prefix(std::string_view text, size_t maxBytes);

} // namespace Dunmarrow::Buffers::Utf8
