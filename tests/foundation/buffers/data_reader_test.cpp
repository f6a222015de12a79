#include "foundation/buffers/data_reader.h"
#include "foundation/buffers/data_writer.h"
#include "runtime/errors.h"
#include "tests/foundation/buffers/byte_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace Dunmarrow::Buffers
{
namespace
{

using Testing::Bytes;

TEST(DataReaderTest, ReadsBackEveryKindInOrder)
{
    std::array<std::byte, 128> block{};
    DataWriter writer(block);
    writer.WriteByte(200);
    writer.WriteSByte(-100);
    writer.WriteBoolean(true);
    writer.WriteChar(u'\u00E9');
    writer.WriteInt16(std::numeric_limits<int16_t>::min());
    writer.WriteUInt16(std::numeric_limits<uint16_t>::max());
    writer.WriteInt32(-123456789);
    writer.WriteUInt32(4000000000u);
    writer.WriteInt64(std::numeric_limits<int64_t>::min());
    writer.WriteUInt64(std::numeric_limits<uint64_t>::max());
    writer.WriteSingle(-0.0f);
    writer.WriteDouble(std::numeric_limits<double>::infinity());
    const Decimal decimal = Decimal::FromParts(0xFFFFFFFF, 1, 2, true, 28);
    writer.WriteDecimal(decimal);

    DataReader reader{std::span(block).first(static_cast<size_t>(writer.Position()))};
    EXPECT_EQ(reader.ReadByte(), 200);
    EXPECT_EQ(reader.ReadSByte(), -100);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadChar(), u'\u00E9');
    EXPECT_EQ(reader.ReadInt16(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(reader.ReadUInt16(), std::numeric_limits<uint16_t>::max());
    EXPECT_EQ(reader.ReadInt32(), -123456789);
    EXPECT_EQ(reader.ReadUInt32(), 4000000000u);
    EXPECT_EQ(reader.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(reader.ReadUInt64(), std::numeric_limits<uint64_t>::max());
    const float negativeZero = reader.ReadSingle();
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    EXPECT_EQ(reader.ReadDouble(), std::numeric_limits<double>::infinity());
    const Decimal read = reader.ReadDecimal();
    EXPECT_EQ(read, decimal);
    EXPECT_TRUE(read.IsNegative());
    EXPECT_EQ(read.Scale(), 28);
    EXPECT_EQ(reader.Position(), reader.Length());
}

TEST(DataReaderTest, DecodesLittleEndianWhateverTheProcessor)
{
    const auto bytes = Bytes({0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0xBF});
    DataReader reader(bytes);
    EXPECT_EQ(reader.ReadUInt32(), 0x12345678u);
    EXPECT_EQ(reader.ReadSingle(), -1.0f);
}

TEST(DataReaderTest, AnyNonZeroByteReadsAsTrue)
{
    const auto bytes = Bytes({0x00, 0x02, 0xFF});
    DataReader reader(bytes);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
}

TEST(DataReaderTest, ReadingPastTheEndNamesSizesAndLeavesThePosition)
{
    const auto bytes = Bytes({1, 2, 3, 4, 5});
    DataReader reader(bytes, 2);
    try
    {
        reader.ReadInt32();
        FAIL() << "expected InvalidOperationException";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(),
                  "Trying to read beyond the end of the buffer, buffer size 5, read size 6.");
    }
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.ReadByte(), 3);
}

TEST(DataReaderTest, EveryFixedSizeReadChecksTheEnd)
{
    const std::array<std::byte, 0> empty{};
    DataReader reader(empty);
    EXPECT_THROW(reader.ReadByte(), Runtime::InvalidOperationException);
    EXPECT_THROW(reader.ReadChar(), Runtime::InvalidOperationException);
    EXPECT_THROW(reader.ReadDouble(), Runtime::InvalidOperationException);
    EXPECT_THROW(reader.ReadDecimal(), Runtime::InvalidOperationException);
}

TEST(DataReaderTest, PositionMayBeTheLengthButNotBeyondOrBelowZero)
{
    const auto bytes = Bytes({1, 2, 3});
    DataReader reader(bytes);
    reader.SetPosition(3);
    EXPECT_EQ(reader.Position(), 3);
    for (int bad : {4, -1})
    {
        try
        {
            reader.SetPosition(bad);
            FAIL() << "expected ArgumentOutOfRangeException for " << bad;
        }
        catch (const Runtime::ArgumentOutOfRangeException& error)
        {
            EXPECT_EQ(error.ParamName(), "position");
        }
    }
    EXPECT_EQ(reader.Position(), 3);
    EXPECT_THROW(DataReader(bytes, 4), Runtime::ArgumentOutOfRangeException);
}

TEST(DataReaderTest, ReadBytesCopiesAndAdvances)
{
    const auto bytes = Bytes({1, 2, 3, 4});
    DataReader reader(bytes, 1);
    std::array<std::byte, 3> destination{};
    reader.ReadBytes(destination, 2);
    EXPECT_EQ(destination[0], std::byte{2});
    EXPECT_EQ(destination[1], std::byte{3});
    EXPECT_EQ(reader.Position(), 3);
    reader.ReadBytes({}, 0);
    EXPECT_EQ(reader.Position(), 3);
}

TEST(DataReaderTest, ReadBytesRefusesBadCountsShortDestinationsAndTheEnd)
{
    const auto bytes = Bytes({1, 2, 3, 4});
    DataReader reader(bytes);
    std::array<std::byte, 2> destination{};
    EXPECT_THROW(reader.ReadBytes(destination, -1), Runtime::ArgumentException);
    EXPECT_THROW(reader.ReadBytes(destination, 3), Runtime::ArgumentException);
    std::array<std::byte, 8> large{};
    EXPECT_THROW(reader.ReadBytes(large, 5), Runtime::InvalidOperationException);
    EXPECT_EQ(reader.Position(), 0);
}

TEST(DataReaderTest, BeginReadShowsBytesWithoutAdvancingAndEndReadAdvances)
{
    const auto bytes = Bytes({9, 8, 7});
    DataReader reader(bytes);
    const auto view = reader.BeginRead(2);
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[1], std::byte{8});
    EXPECT_EQ(reader.Position(), 0);
    reader.EndRead(2);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_TRUE(reader.BeginRead(0).empty());
}

TEST(DataReaderTest, BeginAndEndReadRefuseSizesPastTheEndOrNegative)
{
    const auto bytes = Bytes({9, 8, 7});
    DataReader reader(bytes, 1);
    for (int bad : {3, -1})
    {
        EXPECT_THROW(reader.BeginRead(bad), Runtime::ArgumentException) << bad;
        EXPECT_THROW(reader.EndRead(bad), Runtime::ArgumentException) << bad;
    }
    EXPECT_EQ(reader.Position(), 1);
}

} // namespace
} // namespace Dunmarrow::Buffers
