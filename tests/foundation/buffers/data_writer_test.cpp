#include "foundation/buffers/array_buffer_writer.h"
#include "foundation/buffers/data_writer.h"
#include "foundation/buffers/out_of_memory_exception.h"
#include "runtime/errors.h"
#include "tests/foundation/buffers/byte_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

namespace Dunmarrow::Buffers
{
namespace
{

using Testing::Bytes;
using Testing::ToVector;

struct WriteCase
{
    std::string name;
    std::function<int(DataWriter&)> write;
    std::vector<std::byte> expected;
};

std::vector<WriteCase> WriteCases()
{
    return {
        {"Byte", [](DataWriter& w) { return w.WriteByte(0xAB); }, Bytes({0xAB})},
        {"SByte", [](DataWriter& w) { return w.WriteSByte(-2); }, Bytes({0xFE})},
        {"BooleanTrue", [](DataWriter& w) { return w.WriteBoolean(true); }, Bytes({0x01})},
        {"BooleanFalse", [](DataWriter& w) { return w.WriteBoolean(false); }, Bytes({0x00})},
        {"Char", [](DataWriter& w) { return w.WriteChar(u'\u20AC'); }, Bytes({0xAC, 0x20})},
        {"Int16", [](DataWriter& w) { return w.WriteInt16(-2); }, Bytes({0xFE, 0xFF})},
        {"UInt16", [](DataWriter& w) { return w.WriteUInt16(0x1234); }, Bytes({0x34, 0x12})},
        {"Int32", [](DataWriter& w) { return w.WriteInt32(std::numeric_limits<int32_t>::min()); },
         Bytes({0x00, 0x00, 0x00, 0x80})},
        {"UInt32", [](DataWriter& w) { return w.WriteUInt32(0x12345678); }, Bytes({0x78, 0x56, 0x34, 0x12})},
        {"Int64", [](DataWriter& w) { return w.WriteInt64(-1); },
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"UInt64", [](DataWriter& w) { return w.WriteUInt64(0x0102030405060708ull); },
         Bytes({0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01})},
        {"Single", [](DataWriter& w) { return w.WriteSingle(1.0f); }, Bytes({0x00, 0x00, 0x80, 0x3F})},
        {"Double", [](DataWriter& w) { return w.WriteDouble(-2.0); },
         Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0})},
        // Negative, scale 1: the flags word, then hi, lo and mid.
        {"Decimal", [](DataWriter& w) { return w.WriteDecimal(Decimal::FromParts(15, 0x22, 0x33, true, 1)); },
         Bytes({0x00, 0x00, 0x01, 0x80, 0x33, 0, 0, 0, 15, 0, 0, 0, 0x22, 0, 0, 0})},
        {"Bytes",
         [](DataWriter& w)
         {
             const auto bytes = Bytes({1, 2, 3});
             return w.WriteBytes(bytes);
         },
         Bytes({1, 2, 3})},
    };
}

class DataWriterLayoutTest : public testing::TestWithParam<WriteCase>
{
};

TEST_P(DataWriterLayoutTest, FixedBlockHoldsTheLittleEndianBytesAndTheCountIsReturned)
{
    std::array<std::byte, 32> block{};
    DataWriter writer(block);
    const int written = GetParam().write(writer);
    EXPECT_EQ(written, static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(writer.Position(), written);
    EXPECT_EQ(ToVector(std::span(block).first(static_cast<size_t>(written))), GetParam().expected);
}

TEST_P(DataWriterLayoutTest, GrowableWriterReceivesTheSameBytesAndPositionStaysZero)
{
    ArrayBufferWriter buffer(1);
    DataWriter writer(buffer);
    EXPECT_EQ(GetParam().write(writer), static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(writer.Position(), 0);
    EXPECT_EQ(ToVector(buffer.WrittenSpan()), GetParam().expected);
}

TEST_P(DataWriterLayoutTest, BlockOneByteTooShortRefusesAndWritesNothing)
{
    std::vector<std::byte> block(GetParam().expected.size() - 1, std::byte{0xCC});
    DataWriter writer(block);
    try
    {
        GetParam().write(writer);
        FAIL() << "expected OutOfMemoryException";
    }
    catch (const OutOfMemoryException& error)
    {
        EXPECT_EQ(error.Message(), "The requested buffer size is not available.");
    }
    EXPECT_EQ(writer.Position(), 0);
    EXPECT_EQ(block, std::vector<std::byte>(block.size(), std::byte{0xCC}));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DataWriterLayoutTest, testing::ValuesIn(WriteCases()),
                         [](const auto& info) { return info.param.name; });

TEST(DataWriterTest, FourByteBlockTakesAnInt32AndThenRefusesAByte)
{
    std::array<std::byte, 4> block{};
    DataWriter writer(block);
    EXPECT_EQ(writer.WriteInt32(7), 4);
    EXPECT_THROW(writer.WriteByte(1), OutOfMemoryException);
    EXPECT_EQ(writer.Position(), 4);
}

TEST(DataWriterTest, SuccessiveWritesFollowEachOther)
{
    std::array<std::byte, 7> block{};
    DataWriter writer(block);
    writer.WriteByte(1);
    writer.WriteUInt16(0x0302);
    writer.WriteUInt32(0x07060504);
    EXPECT_EQ(ToVector(block), Bytes({1, 2, 3, 4, 5, 6, 7}));
}

TEST(DataWriterTest, WritingNoBytesIntoAFullBlockSucceeds)
{
    std::array<std::byte, 1> block{};
    DataWriter writer(block);
    writer.WriteByte(9);
    EXPECT_EQ(writer.WriteBytes({}), 0);
    EXPECT_EQ(writer.Position(), 1);
}

TEST(DataWriterTest, BeginWriteGivesExactlyTheSizeWithoutAdvancingAndEndWriteCommits)
{
    std::array<std::byte, 8> block{};
    DataWriter writer(block);
    const auto span = writer.BeginWrite(3);
    EXPECT_EQ(span.size(), 3u);
    EXPECT_EQ(writer.Position(), 0);
    span[0] = std::byte{0x11};
    writer.EndWrite(2);
    EXPECT_EQ(writer.Position(), 2);
    EXPECT_TRUE(writer.BeginWrite(0).empty());
    writer.EndWrite(0);
    EXPECT_EQ(writer.Position(), 2);
    EXPECT_EQ(block[0], std::byte{0x11});
}

TEST(DataWriterTest, NegativeSizesAreArgumentErrorsNamingTheParameter)
{
    std::array<std::byte, 8> block{};
    DataWriter writer(block);
    try
    {
        writer.BeginWrite(-1);
        FAIL() << "expected ArgumentException";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.ParamName(), "bufferSize");
    }
    try
    {
        writer.EndWrite(-1);
        FAIL() << "expected ArgumentException";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.ParamName(), "bytesWritten");
    }
}

TEST(CommonBufferWriterTest, FixedModeHandsOutAllFreeSpaceOrExactlyTheHint)
{
    std::array<std::byte, 10> block{};
    CommonBufferWriter writer{std::span<std::byte>(block)};
    writer.Advance(4);
    EXPECT_EQ(writer.GetSpan().size(), 6u);
    EXPECT_EQ(writer.GetSpan(-5).size(), 6u);
    EXPECT_EQ(writer.GetMemory(2).size(), 2u);
    EXPECT_EQ(writer.GetSpan(6).data(), block.data() + 4);
    EXPECT_THROW(writer.GetSpan(7), OutOfMemoryException);
    writer.Advance(6);
    EXPECT_THROW(writer.GetSpan(), OutOfMemoryException);
    EXPECT_THROW(writer.GetMemory(), OutOfMemoryException);
}

TEST(CommonBufferWriterTest, EmptyBlockHasNoSpaceAtAll)
{
    CommonBufferWriter writer{std::span<std::byte>()};
    EXPECT_THROW(writer.GetSpan(), OutOfMemoryException);
}

TEST(ArrayBufferWriterTest, GrowsAndKeepsWhatWasWritten)
{
    ArrayBufferWriter buffer(2);
    DataWriter writer(buffer);
    for (uint32_t value = 0; value < 100; ++value)
    {
        writer.WriteUInt32(value);
    }
    ASSERT_EQ(buffer.WrittenCount(), 400);
    EXPECT_EQ(buffer.WrittenSpan()[396], std::byte{99});
    EXPECT_THROW(buffer.Advance(-1), Runtime::ArgumentException);
    EXPECT_THROW(buffer.Advance(static_cast<int>(buffer.GetSpan().size()) + 1),
                 Runtime::InvalidOperationException);
}

} // namespace
} // namespace Dunmarrow::Buffers
