#pragma once

#include "foundation/buffers/data_reader.h"
#include "foundation/buffers/data_writer.h"
#include "foundation/buffers/text_encoding.h"
#include "foundation/buffers/utf8.h"
#include "foundation/buffers/variable_length_integer.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Dunmarrow::Buffers
{

/// The two encodings layered on `DataWriter` and `DataReader`: an unsigned variable-length integer (base 128,
/// least significant group first, bit 7 set on every byte but the last; at most ten bytes) and a string
/// prefixed by its length in bytes as such an integer, with no terminator and no byte-order mark.
class BinaryEncodings
{
public:
    BinaryEncodings() = delete;

    /// The longest variable-length integer, in bytes.
    static constexpr int MAX_VARIABLE_LENGTH_INTEGER_SIZE = VariableLengthInteger::MAX_SIZE;

    /// Bytes the variable-length form of `value` takes (1-10).
    static constexpr int GetVariableLengthIntegerSize(uint64_t value)
    {
        return VariableLengthInteger::Size(value);
    }

    /// Writes `value` in variable-length form; returns the bytes written. Nothing is written when it does
    /// not fit.
    static int WriteVariableLengthInteger(DataWriter& writer, uint64_t value)
    {
        return writer.WriteUpTo(
            MAX_VARIABLE_LENGTH_INTEGER_SIZE, [value] { return GetVariableLengthIntegerSize(value); },
            [value](std::byte* destination) { return VariableLengthInteger::Encode(destination, value); });
    }

    /// Reads a variable-length integer: the low seven bits of each byte, up to and including the first byte
    /// with bit 7 clear. Bits past the 64th of an over-long (malformed) integer are dropped. Running out of
    /// bytes fails with the beyond-the-end error and leaves the position unchanged.
    static uint64_t ReadVariableLengthInteger(DataReader& reader)
    {
        const std::span<const std::byte> rest = reader.Remaining();
        if (rest.size() >= 8) [[likely]]
        {
            const VariableLengthInteger::Decoded decoded = VariableLengthInteger::DecodeShort(rest.data());
            if (decoded.length != 0) [[likely]]
            {
                reader.EndRead(decoded.length);
                return decoded.value;
            }
        }
        return ReadVariableLengthIntegerSlowly(reader);
    }

    /// Writes the UTF-8 bytes of `text` after their count; an empty text writes the single byte 00.
    /// Returns the bytes written (prefix and text); nothing is written when they do not fit.
    static int WriteString(DataWriter& writer, std::string_view text)
    {
        // Our strings are UTF-8 already: the text is copied straight behind its length. With room for the
        // longest prefix, the prefix's size comes out of encoding it rather than being worked out first.
        const int textSize = CheckedTextSize(text.size());
        return writer.WriteUpTo(
            MAX_VARIABLE_LENGTH_INTEGER_SIZE + textSize,
            [textSize] { return GetVariableLengthIntegerSize(static_cast<uint64_t>(textSize)) + textSize; },
            [text](std::byte* destination)
            {
                // Most texts are shorter than 128 bytes, which a branch tells apart almost without a miss.
                int prefixSize = 1;
                if (text.size() < 0x80) [[likely]]
                {
                    destination[0] = static_cast<std::byte>(text.size());
                }
                else
                {
                    prefixSize = VariableLengthInteger::Encode(destination, text.size());
                }
                if (!text.empty())
                {
                    std::memcpy(destination + prefixSize, text.data(), text.size());
                }
                return prefixSize + static_cast<int>(text.size());
            });
    }

    /// As above in the given encoding; an absent encoding fails with an argument-null error naming
    /// `encoding`.
    static int WriteString(DataWriter& writer, std::string_view text, const TextEncoding* encoding);

    /// Reads a string written by `WriteString` as UTF-8; the length prefix is taken modulo 2^32 as a signed
    /// count, 0 yields the empty string, and a count that is negative or runs past the end fails with an
    /// argument error. A failed read leaves the position unchanged.
    static std::string ReadString(DataReader& reader)
    {
        const std::span<const std::byte> bytes = ReadLengthPrefixed(reader);
        // The rest of the block follows the text and may be loaded (not used) by its check.
        return Utf8::Decode(AsText(bytes), bytes.size() + reader.Remaining().size());
    }

    /// As above in the given encoding; an absent encoding fails with an argument-null error naming
    /// `encoding`.
    static std::string ReadString(DataReader& reader, const TextEncoding* encoding);

private:
    // `textSize` as an int; texts whose whole encoding would not fit a 32-bit count are refused with an
    // out-of-range error naming `text`.
    static int CheckedTextSize(size_t textSize)
    {
        if (textSize > static_cast<size_t>(INT32_MAX - MAX_VARIABLE_LENGTH_INTEGER_SIZE))
        {
            ThrowTextTooLong();
        }
        return static_cast<int>(textSize);
    }

    [[noreturn]] static void ThrowTextTooLong();

    // The general form of `ReadVariableLengthInteger`, for the last bytes of a block, integers of nine and
    // ten bytes and over-long ones.
    static uint64_t ReadVariableLengthIntegerSlowly(DataReader& reader);

    // The bytes of a length-prefixed string, after which the reader now stands.
    static std::span<const std::byte> ReadLengthPrefixed(DataReader& reader)
    {
        const int start = reader.Position();
        const std::span<const std::byte> rest = reader.Remaining();
        int32_t size = 0;
        // Most texts are shorter than 128 bytes: a one-byte prefix, told apart by a branch that is rarely
        // mispredicted where the general decoder's work would be wasted.
        if (!rest.empty() && static_cast<uint8_t>(rest[0]) < 0x80) [[likely]]
        {
            size = static_cast<int32_t>(rest[0]);
            reader.EndRead(1);
        }
        else
        {
            size = static_cast<int32_t>(static_cast<uint32_t>(ReadVariableLengthInteger(reader)));
        }
        if (size < 0 || size > reader.Length() - reader.Position())
        {
            ThrowBadLength(reader, start, size);
        }
        const std::span<const std::byte> bytes = reader.BeginRead(size);
        reader.EndRead(size);
        return bytes;
    }

    // Moves the reader back to `start` and throws the error of a text of `size` bytes after the prefix.
    [[noreturn]] static void ThrowBadLength(DataReader& reader, int start, int size);

    static std::string_view AsText(std::span<const std::byte> bytes)
    {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

} // namespace Dunmarrow::Buffers
