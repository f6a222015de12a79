#include "foundation/buffers/array_buffer_writer.h"
#include "foundation/buffers/binary_encodings.h"
#include "foundation/buffers/out_of_memory_exception.h"
#include "runtime/errors.h"
#include "tests/foundation/buffers/byte_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>

namespace Dunmarrow::Buffers
{
namespace
{

using Testing::Bytes;
using Testing::ToVector;

std::vector<std::byte> EncodeVarint(uint64_t value)
{
    ArrayBufferWriter buffer;
    DataWriter writer(buffer);
    const int written = BinaryEncodings::WriteVariableLengthInteger(writer, value);
    EXPECT_EQ(written, buffer.WrittenCount());
    return ToVector(buffer.WrittenSpan());
}

struct VarintCase
{
    uint64_t value;
    std::vector<std::byte> bytes;
};

class VariableLengthIntegerTest : public testing::TestWithParam<VarintCase>
{
};

TEST_P(VariableLengthIntegerTest, EncodesToTheKnownBytesAndBack)
{
    EXPECT_EQ(EncodeVarint(GetParam().value), GetParam().bytes);
    DataReader reader(GetParam().bytes);
    EXPECT_EQ(BinaryEncodings::ReadVariableLengthInteger(reader), GetParam().value);
    EXPECT_EQ(reader.Position(), reader.Length());
}

TEST_P(VariableLengthIntegerTest, RoomyFixedBlockGivesTheSameBytesAndReadsBackInsideIt)
{
    std::vector<std::byte> block(32, std::byte{0xCC});
    DataWriter writer(block);
    const int size = BinaryEncodings::WriteVariableLengthInteger(writer, GetParam().value);
    ASSERT_EQ(size, static_cast<int>(GetParam().bytes.size()));
    EXPECT_EQ(writer.Position(), size);
    EXPECT_EQ(ToVector(std::span(block).first(static_cast<size_t>(size))), GetParam().bytes);
    EXPECT_EQ(block[static_cast<size_t>(size)], std::byte{0xCC});

    DataReader reader(block);
    EXPECT_EQ(BinaryEncodings::ReadVariableLengthInteger(reader), GetParam().value);
    EXPECT_EQ(reader.Position(), size);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, VariableLengthIntegerTest,
    testing::Values(VarintCase{0, Bytes({0x00})}, VarintCase{127, Bytes({0x7F})},
                    VarintCase{128, Bytes({0x80, 0x01})}, VarintCase{300, Bytes({0xAC, 0x02})},
                    VarintCase{16383, Bytes({0xFF, 0x7F})}, VarintCase{16384, Bytes({0x80, 0x80, 0x01})},
                    VarintCase{std::numeric_limits<uint64_t>::max(),
                               Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
                    VarintCase{1ull << 63,
                               Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})}));

TEST(VariableLengthIntegerSizeTest, GrowsByOneByteAtEverySeventhBit)
{
    for (int groups = 1; groups <= 9; ++groups)
    {
        const uint64_t first = 1ull << (7 * groups);
        EXPECT_EQ(EncodeVarint(first - 1).size(), static_cast<size_t>(groups)) << groups;
        EXPECT_EQ(EncodeVarint(first).size(), static_cast<size_t>(groups + 1)) << groups;
        EXPECT_EQ(BinaryEncodings::GetVariableLengthIntegerSize(first), groups + 1);
    }
}

// The form as the format describes it, one group of seven bits at a time: what the word-at-a-time coder
// must agree with.
std::vector<std::byte> GroupByGroup(uint64_t value)
{
    std::vector<std::byte> bytes;
    while (value >= 0x80)
    {
        bytes.push_back(static_cast<std::byte>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

TEST(VariableLengthIntegerStreamTest, EveryLengthMatchesTheFormatTouchesNothingPastItAndReadsBack)
{
    std::mt19937_64 random(5);
    std::vector<uint64_t> values;
    for (int bits = 0; bits <= 64; ++bits)
    {
        for (int draw = 0; draw < 20; ++draw)
        {
            values.push_back(bits == 0 ? 0 : (random() >> (64 - bits)) | (1ull << (bits - 1)));
        }
    }
    std::shuffle(values.begin(), values.end(), random);

    std::vector<std::byte> expected;
    for (const uint64_t value : values)
    {
        const std::vector<std::byte> form = GroupByGroup(value);
        // Alone at the start of a roomy block whose other bytes hold data that must survive.
        std::vector<std::byte> alone(16, std::byte{0xCC});
        DataWriter single(alone);
        ASSERT_EQ(BinaryEncodings::WriteVariableLengthInteger(single, value), static_cast<int>(form.size()))
            << value;
        EXPECT_EQ(ToVector(std::span(alone).first(form.size())), form) << value;
        EXPECT_TRUE(std::all_of(alone.begin() + static_cast<std::ptrdiff_t>(form.size()), alone.end(),
                                [](std::byte byte) { return byte == std::byte{0xCC}; }))
            << value;
        expected.insert(expected.end(), form.begin(), form.end());
    }

    std::vector<std::byte> block(expected.size() + 16, std::byte{0xCC});
    DataWriter writer(block);
    for (const uint64_t value : values)
    {
        BinaryEncodings::WriteVariableLengthInteger(writer, value);
    }
    ASSERT_EQ(writer.Position(), static_cast<int>(expected.size()));
    EXPECT_EQ(ToVector(std::span(block).first(expected.size())), expected);

    // The block ends right after the last value, so the last few are read near its end.
    const std::span<const std::byte> encoded = std::span(block).first(expected.size());
    DataReader reader(encoded);
    for (const uint64_t value : values)
    {
        ASSERT_EQ(BinaryEncodings::ReadVariableLengthInteger(reader), value);
    }
    EXPECT_EQ(reader.Position(), reader.Length());
}

TEST(VariableLengthIntegerReadTest, TruncatedIntegerFailsWithoutMoving)
{
    const auto bytes = Bytes({0x05, 0x80, 0x80});
    DataReader reader(bytes, 1);
    try
    {
        BinaryEncodings::ReadVariableLengthInteger(reader);
        FAIL() << "expected InvalidOperationException";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(),
                  "Trying to read beyond the end of the buffer, buffer size 3, read size 4.");
    }
    EXPECT_EQ(reader.Position(), 1);
}

TEST(VariableLengthIntegerReadTest, OverLongIntegerIsReadToItsLastByte)
{
    auto bytes = Bytes({0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x2A});
    DataReader reader(bytes);
    EXPECT_EQ(BinaryEncodings::ReadVariableLengthInteger(reader), 1u);
    EXPECT_EQ(reader.Position(), 12);
    EXPECT_EQ(reader.ReadByte(), 0x2A);
}

TEST(VariableLengthIntegerWriteTest, IntegerThatDoesNotFitWritesNothing)
{
    std::array<std::byte, 3> block{};
    DataWriter writer(block);
    writer.WriteByte(0xEE);
    EXPECT_THROW(BinaryEncodings::WriteVariableLengthInteger(writer, 300000), OutOfMemoryException);
    EXPECT_EQ(writer.Position(), 1);
    EXPECT_EQ(BinaryEncodings::WriteVariableLengthInteger(writer, 300), 2);
    EXPECT_EQ(ToVector(block), Bytes({0xEE, 0xAC, 0x02}));
}

TEST(StringEncodingTest, TextIsPrefixedByItsByteCount)
{
    std::array<std::byte, 8> block{};
    DataWriter writer(block);
    EXPECT_EQ(BinaryEncodings::WriteString(writer, "abc"), 4);
    EXPECT_EQ(ToVector(std::span(block).first(4)), Bytes({0x03, 0x61, 0x62, 0x63}));
}

TEST(StringEncodingTest, EmptyAndAbsentStringsAreOneZeroByteAndReadBackEmpty)
{
    for (const std::string_view text : {std::string_view(""), std::string_view()})
    {
        std::array<std::byte, 1> block{std::byte{0xCC}};
        DataWriter writer(block);
        EXPECT_EQ(BinaryEncodings::WriteString(writer, text), 1);
        EXPECT_EQ(block[0], std::byte{0x00});
        DataReader reader(block);
        EXPECT_EQ(BinaryEncodings::ReadString(reader), "");
        EXPECT_EQ(reader.Position(), 1);
    }
}

TEST(StringEncodingTest, LongTextTakesAMultiByteLengthAndRoundTrips)
{
    const std::string text(300, 'x');
    ArrayBufferWriter buffer;
    DataWriter writer(buffer);
    EXPECT_EQ(BinaryEncodings::WriteString(writer, text), 302);
    EXPECT_EQ(buffer.WrittenSpan()[0], std::byte{0xAC});
    EXPECT_EQ(buffer.WrittenSpan()[1], std::byte{0x02});
    DataReader reader(buffer.WrittenSpan());
    EXPECT_EQ(BinaryEncodings::ReadString(reader), text);
}

TEST(StringEncodingTest, BlockOfExactlyTheEncodedSizeFitsAndOneByteLessWritesNothing)
{
    const std::string text = "h\xC3\xA9llo";
    std::array<std::byte, 7> exact{};
    DataWriter fits(exact);
    EXPECT_EQ(BinaryEncodings::WriteString(fits, text), 7);
    EXPECT_EQ(fits.Position(), 7);

    std::array<std::byte, 6> shorter{};
    DataWriter refuses(shorter);
    EXPECT_THROW(BinaryEncodings::WriteString(refuses, text), OutOfMemoryException);
    EXPECT_EQ(refuses.Position(), 0);
    EXPECT_EQ(ToVector(shorter), std::vector<std::byte>(6));
}

TEST(StringEncodingTest, LengthRunningPastTheEndIsAnArgumentErrorAndTheReaderStays)
{
    const auto bytes = Bytes({0x05, 0x61, 0x62});
    DataReader reader(bytes);
    EXPECT_THROW(BinaryEncodings::ReadString(reader), Runtime::ArgumentException);
    EXPECT_EQ(reader.Position(), 0);
}

TEST(StringEncodingTest, LengthIsTakenModuloTwoToThe32)
{
    // 2^32 truncates to 0, the empty string; 2^32 - 1 truncates to -1, which no buffer holds.
    const auto zero = Bytes({0x80, 0x80, 0x80, 0x80, 0x10, 0x61});
    DataReader zeroReader(zero);
    EXPECT_EQ(BinaryEncodings::ReadString(zeroReader), "");
    EXPECT_EQ(zeroReader.Position(), 5);

    const auto negative = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x61});
    DataReader negativeReader(negative);
    EXPECT_THROW(BinaryEncodings::ReadString(negativeReader), Runtime::ArgumentException);
    EXPECT_EQ(negativeReader.Position(), 0);
}

TEST(StringEncodingTest, AbsentEncodingIsAnArgumentNullErrorNamingEncoding)
{
    std::array<std::byte, 4> block{};
    DataWriter writer(block);
    DataReader reader(block);
    try
    {
        BinaryEncodings::WriteString(writer, "a", nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "encoding");
    }
    try
    {
        BinaryEncodings::ReadString(reader, nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Runtime::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "encoding");
    }
}

TEST(StringEncodingTest, Utf16LengthCountsBytesOfTheEncoding)
{
    // "a", U+00E9 and U+1F600 (a surrogate pair) take 2 + 2 + 4 bytes.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    ArrayBufferWriter buffer;
    DataWriter writer(buffer);
    EXPECT_EQ(BinaryEncodings::WriteString(writer, text, &TextEncoding::Unicode()), 9);
    EXPECT_EQ(ToVector(buffer.WrittenSpan()), Bytes({0x08, 0x61, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
    DataReader reader(buffer.WrittenSpan());
    EXPECT_EQ(BinaryEncodings::ReadString(reader, &TextEncoding::Unicode()), text);
}

struct MalformedCase
{
    std::string bytes;
    std::string text;
};

class MalformedUtf8Test : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedUtf8Test, DecodesWithReplacementCharacters)
{
    const std::string& raw = GetParam().bytes;
    const auto bytes = std::as_bytes(std::span(raw.data(), raw.size()));
    EXPECT_EQ(TextEncoding::UTF8().GetString(bytes), GetParam().text);
}

const std::string FFFD = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Sequences, MalformedUtf8Test,
    testing::Values(MalformedCase{"a\xFF"
                                  "b",
                                  "a" + FFFD + "b"},
                    MalformedCase{"\xE0\x80", FFFD + FFFD}, // E0 needs A0-BF next: two stray bytes
                    MalformedCase{"\xE1\x80", FFFD},        // a truncated sequence is one replacement
                    MalformedCase{"\xED\xA0\x80", FFFD + FFFD + FFFD}, // an encoded surrogate
                    MalformedCase{"\xC0\xAF", FFFD + FFFD},            // overlong form
                    MalformedCase{"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
                    MalformedCase{"\xEF\xBF\xBD", FFFD}));

TEST(StringEncodingTest, MalformedTextIsWrittenAsItIsAndReplacedWhenRead)
{
    ArrayBufferWriter buffer;
    DataWriter writer(buffer);
    EXPECT_EQ(BinaryEncodings::WriteString(writer, "x\x80"), 3);
    DataReader reader(buffer.WrittenSpan());
    EXPECT_EQ(BinaryEncodings::ReadString(reader), "x" + FFFD);
}

TEST(StringEncodingTest, Utf16DecodingReplacesLoneSurrogatesAndAnOddByte)
{
    const auto bytes = Bytes({0x00, 0xDC, 0x3D, 0xD8, 0x61, 0x00, 0x62});
    EXPECT_EQ(TextEncoding::Unicode().GetString(bytes), FFFD + FFFD + "a" + FFFD);
}

} // namespace
} // namespace Dunmarrow::Buffers
