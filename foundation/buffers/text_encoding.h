#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Dunmarrow::Buffers
{

/// Converts text between our strings (UTF-8) and the bytes of one encoding. Encoding and decoding never
/// fail: malformed bytes become U+FFFD when decoded, so decoded text is always well-formed UTF-8, and an
/// encoding other than UTF-8 also replaces malformed sequences of the text it encodes (UTF-8 copies it).
class TextEncoding
{
public:
    virtual ~TextEncoding() = default;

    /// How many bytes `text` takes in this encoding.
    virtual size_t GetByteCount(std::string_view text) const = 0;
    /// Encodes `text` into `destination`, which holds at least `GetByteCount(text)` bytes; returns the
    /// number of bytes written.
    virtual size_t GetBytes(std::string_view text, std::span<std::byte> destination) const = 0;
    /// Decodes `bytes` into UTF-8 text.
    virtual std::string GetString(std::span<const std::byte> bytes) const = 0;

    /// UTF-8 without a byte-order mark.
    static const TextEncoding& UTF8();
    /// UTF-16, little-endian, without a byte-order mark.
    static const TextEncoding& Unicode();
};

} // namespace Dunmarrow::Buffers
