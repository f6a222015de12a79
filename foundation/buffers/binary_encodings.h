#pragma once

#include "foundation/buffers/data_reader.h"
#include "foundation/buffers/data_writer.h"
#include "foundation/buffers/text_encoding.h"
#include "foundation/buffers/utf8.h"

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
    static constexpr int MAX_VARIABLE_LENGTH_INTEGER_SIZE = 10;

    /// Bytes the variable-length form of `value` takes (1-10).
    static constexpr int GetVariableLengthIntegerSize(uint64_t value)
    {
        // ceil(bits / 7) without a division, exact for 1 to 64 bits.
        return (static_cast<int>(std::bit_width(value | 1)) * 9 + 64) >> 6;
    }

    /// Writes `value` in variable-length form; returns the bytes written. Nothing is written when it does
    /// not fit.
    static int WriteVariableLengthInteger(DataWriter& writer, uint64_t value)
    {
        return writer.WriteUpTo(
            MAX_VARIABLE_LENGTH_INTEGER_SIZE, [value] { return GetVariableLengthIntegerSize(value); },
            [value](std::byte* destination) { return EncodeVariableLengthInteger(destination, value); });
    }

    /// Reads a variable-length integer: the low seven bits of each byte, up to and including the first byte
    /// with bit 7 clear. Bits past the 64th of an over-long (malformed) integer are dropped. Running out of
    /// bytes fails with the beyond-the-end error and leaves the position unchanged.
    static uint64_t ReadVariableLengthInteger(DataReader& reader)
    {
        const std::span<const std::byte> rest = reader.Remaining();
        if (rest.size() >= MAX_VARIABLE_LENGTH_INTEGER_SIZE) [[likely]]
        {
            // Room for the longest well-formed integer: no byte needs its own bounds check.
            uint64_t result = static_cast<uint64_t>(rest[0]);
            if (result < 0x80)
            {
                reader.EndRead(1);
                return result;
            }
            result &= 0x7F;
            for (int index = 1; index < MAX_VARIABLE_LENGTH_INTEGER_SIZE; ++index)
            {
                const auto byte = static_cast<uint64_t>(rest[static_cast<size_t>(index)]);
                result |= (byte & 0x7F) << (7 * index);
                if (byte < 0x80)
                {
                    reader.EndRead(index + 1);
                    return result;
                }
            }
        }
        return ReadVariableLengthIntegerNearEnd(reader);
    }

    /// Writes the UTF-8 bytes of `text` after their count; an empty text writes the single byte 00.
    /// Returns the bytes written (prefix and text); nothing is written when they do not fit.
    static int WriteString(DataWriter& writer, std::string_view text)
    {
        // Our strings are UTF-8 already: the text is copied straight behind its length.
        const int prefixSize = PrefixSize(text.size());
        return writer.Write(prefixSize + static_cast<int>(text.size()),
                            [text, prefixSize](std::byte* destination)
                            {
                                EncodeVariableLengthInteger(destination, text.size());
                                if (!text.empty())
                                {
                                    std::memcpy(destination + prefixSize, text.data(), text.size());
                                }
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
        return Utf8::Decode(AsText(ReadLengthPrefixed(reader)));
    }

    /// As above in the given encoding; an absent encoding fails with an argument-null error naming
    /// `encoding`.
    static std::string ReadString(DataReader& reader, const TextEncoding* encoding);

private:
    // The size of the length prefix of a text of `textSize` bytes; texts whose whole encoding would not
    // fit a 32-bit count are refused with an out-of-range error naming `text`.
    static int PrefixSize(size_t textSize)
    {
        if (textSize > static_cast<size_t>(INT32_MAX - 10))
        {
            ThrowTextTooLong();
        }
        return GetVariableLengthIntegerSize(textSize);
    }

    [[noreturn]] static void ThrowTextTooLong();

    // The general form of `ReadVariableLengthInteger`, for the last bytes of a block and over-long integers.
    static uint64_t ReadVariableLengthIntegerNearEnd(DataReader& reader);

    // The bytes of a length-prefixed string, after which the reader now stands.
    static std::span<const std::byte> ReadLengthPrefixed(DataReader& reader)
    {
        const int start = reader.Position();
        const auto size = static_cast<int32_t>(static_cast<uint32_t>(ReadVariableLengthInteger(reader)));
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

    // Stores `value` and returns its length. One- and two-byte values, the common ones, take no loop; each
    // byte is stored as if it were the last and gets its continuation bit when another follows.
    static int EncodeVariableLengthInteger(std::byte* destination, uint64_t value)
    {
        destination[0] = static_cast<std::byte>(value);
        if (value < 0x80)
        {
            return 1;
        }
        destination[0] |= std::byte{0x80};
        value >>= 7;
        destination[1] = static_cast<std::byte>(value);
        if (value < 0x80)
        {
            return 2;
        }
        int length = 2;
        do
        {
            destination[length - 1] |= std::byte{0x80};
            value >>= 7;
            destination[length++] = static_cast<std::byte>(value);
        } while (value >= 0x80);
        return length;
    }
};

} // namespace Dunmarrow::Buffers
