#pragma once

#include "foundation/buffers/data_reader.h"
#include "foundation/buffers/data_writer.h"
#include "foundation/buffers/text_encoding.h"

#include <bit>
#include <cstddef>
#include <cstdint>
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

    /// Bytes the variable-length form of `value` takes (1-10).
    static constexpr int GetVariableLengthIntegerSize(uint64_t value)
    {
        return (static_cast<int>(std::bit_width(value | 1)) + 6) / 7;
    }

    /// Writes `value` in variable-length form; returns the bytes written. Nothing is written when it does
    /// not fit.
    static int WriteVariableLengthInteger(DataWriter& writer, uint64_t value)
    {
        const int size = GetVariableLengthIntegerSize(value);
        EncodeVariableLengthInteger(writer.BeginWrite(size).data(), value);
        writer.EndWrite(size);
        return size;
    }

    /// Reads a variable-length integer: the low seven bits of each byte, up to and including the first byte
    /// with bit 7 clear. Bits past the 64th of an over-long (malformed) integer are dropped. Running out of
    /// bytes fails with the beyond-the-end error and leaves the position unchanged.
    static uint64_t ReadVariableLengthInteger(DataReader& reader);

    /// Writes the UTF-8 bytes of `text` after their count; an empty text writes the single byte 00.
    /// Returns the bytes written (prefix and text); nothing is written when they do not fit.
    static int WriteString(DataWriter& writer, std::string_view text)
    {
        return WriteString(writer, text, &TextEncoding::UTF8());
    }

    /// As above in the given encoding; an absent encoding fails with an argument-null error naming
    /// `encoding`.
    static int WriteString(DataWriter& writer, std::string_view text, const TextEncoding* encoding);

    /// Reads a string written by `WriteString` as UTF-8; the length prefix is taken modulo 2^32 as a signed
    /// count, 0 yields the empty string, and a count that is negative or runs past the end fails with an
    /// argument error. A failed read leaves the position unchanged.
    static std::string ReadString(DataReader& reader) { return ReadString(reader, &TextEncoding::UTF8()); }

    /// As above in the given encoding; an absent encoding fails with an argument-null error naming
    /// `encoding`.
    static std::string ReadString(DataReader& reader, const TextEncoding* encoding);

private:
    static void EncodeVariableLengthInteger(std::byte* destination, uint64_t value)
    {
        while (value >= 0x80)
        {
            *destination++ = static_cast<std::byte>(value | 0x80);
            value >>= 7;
        }
        *destination = static_cast<std::byte>(value);
    }
};

} // namespace Dunmarrow::Buffers
