#include "foundation/buffers/text_encoding.h"

#include "foundation/buffers/little_endian.h"
#include "foundation/buffers/utf8.h"

#include <algorithm>
#include <cstdint>

namespace Dunmarrow::Buffers
{
namespace
{

class Utf8Encoding final : public TextEncoding
{
public:
    // Our strings are UTF-8 already, so encoding is a copy; malformed text is replaced when it is read.
    size_t GetByteCount(std::string_view text) const override { return text.size(); }

    size_t GetBytes(std::string_view text, std::span<std::byte> destination) const override
    {
        std::copy(text.begin(), text.end(), reinterpret_cast<char*>(destination.data()));
        return text.size();
    }

    std::string GetString(std::span<const std::byte> bytes) const override
    {
        return Utf8::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
};

class Utf16LittleEndianEncoding final : public TextEncoding
{
public:
    size_t GetByteCount(std::string_view text) const override
    {
        size_t count = 0;
        ForEachCodePoint(text, [&](char32_t codePoint) { count += codePoint >= 0x10000 ? 4 : 2; });
        return count;
    }

    size_t GetBytes(std::string_view text, std::span<std::byte> destination) const override
    {
        std::byte* out = destination.data();
        auto put = [&](uint32_t unit)
        {
            LittleEndian::Store(out, static_cast<uint16_t>(unit));
            out += 2;
        };
        ForEachCodePoint(text,
                         [&](char32_t codePoint)
                         {
                             if (codePoint >= 0x10000)
                             {
                                 put(0xD800 + ((codePoint - 0x10000) >> 10));
                                 put(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
                             }
                             else
                             {
                                 put(codePoint);
                             }
                         });
        return static_cast<size_t>(out - destination.data());
    }

    std::string GetString(std::span<const std::byte> bytes) const override
    {
        std::string text;
        text.reserve(bytes.size());
        size_t index = 0;
        while (index + 2 <= bytes.size())
        {
            const char32_t unit = LittleEndian::Load<uint16_t>(bytes.data() + index);
            index += 2;
            if (unit >= 0xD800 && unit <= 0xDBFF && index + 2 <= bytes.size())
            {
                const char32_t low = LittleEndian::Load<uint16_t>(bytes.data() + index);
                if (low >= 0xDC00 && low <= 0xDFFF)
                {
                    index += 2;
                    Utf8::Append(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            const bool loneSurrogate = unit >= 0xD800 && unit <= 0xDFFF;
            Utf8::Append(text, loneSurrogate ? Utf8::REPLACEMENT_CHARACTER : unit);
        }
        if (index < bytes.size())
        {
            Utf8::Append(text, Utf8::REPLACEMENT_CHARACTER);
        }
        return text;
    }

private:
    template <typename Visit> static void ForEachCodePoint(std::string_view text, Visit visit)
    {
        size_t index = 0;
        while (index < text.size())
        {
            const Utf8::DecodedCodePoint decoded = Utf8::DecodeNext(text.substr(index));
            visit(decoded.codePoint);
            index += decoded.length;
        }
    }
};

} // namespace

const TextEncoding& TextEncoding::UTF8()
{
    static const Utf8Encoding s_encoding;
    return s_encoding;
}

const TextEncoding& TextEncoding::Unicode()
{
    static const Utf16LittleEndianEncoding s_encoding;
    return s_encoding;
}

} // namespace Dunmarrow::Buffers
