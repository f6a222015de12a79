// bench-deps: foundation protobuf::libprotobuf
// Variable-length integers and length-prefixed strings: ours (DataWriter/DataReader with BinaryEncodings
// over a fixed block) beside protobuf's coded streams over an array, on the same values and bytes, each
// timed in turn on every iteration; "vs_protobuf" is ours' throughput over protobuf's.
#include "bench/paired_run.h"
#include "foundation/buffers/binary_encodings.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace Dunmarrow::Buffers;
using google::protobuf::io::ArrayInputStream;
using google::protobuf::io::ArrayOutputStream;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace
{

constexpr int VALUE_COUNT = 65536;

// Integers of 1 to `maxBits` significant bits, evenly spread: 14 gives the one- and two-byte counts and
// lengths that saved data is mostly made of, 64 spreads the encoded sizes evenly over 1 to 10 bytes.
const std::vector<uint64_t>& Integers(int maxBits)
{
    static std::vector<uint64_t> s_values[65];
    std::vector<uint64_t>& values = s_values[maxBits];
    if (values.empty())
    {
        std::mt19937_64 random(42);
        for (int index = 0; index < VALUE_COUNT; ++index)
        {
            const int bits = 1 + static_cast<int>(random() % static_cast<uint64_t>(maxBits));
            values.push_back(random() >> (64 - bits));
        }
    }
    return values;
}

// Mostly short identifiers and some longer texts with non-ASCII letters, as saved data tends to hold.
const std::vector<std::string>& Strings()
{
    static const std::vector<std::string> s_values = []
    {
        std::mt19937 random(7);
        std::vector<std::string> values;
        for (int index = 0; index < VALUE_COUNT; ++index)
        {
            const size_t length = index % 8 == 0 ? 40 + random() % 200 : 1 + random() % 24;
            std::string text;
            while (text.size() < length)
            {
                text += index % 16 == 0 ? "\xC3\xA9" : std::string(1, static_cast<char>('a' + random() % 26));
            }
            values.push_back(text);
        }
        return values;
    }();
    return s_values;
}

std::vector<std::byte> EncodedIntegers(int maxBits)
{
    std::vector<std::byte> block(VALUE_COUNT * 10);
    DataWriter writer(block);
    for (uint64_t value : Integers(maxBits))
    {
        BinaryEncodings::WriteVariableLengthInteger(writer, value);
    }
    block.resize(static_cast<size_t>(writer.Position()));
    return block;
}

std::vector<std::byte> EncodedStrings()
{
    std::vector<std::byte> block(VALUE_COUNT * 512);
    DataWriter writer(block);
    for (const std::string& value : Strings())
    {
        BinaryEncodings::WriteString(writer, value);
    }
    block.resize(static_cast<size_t>(writer.Position()));
    return block;
}

void Report(benchmark::State& state, size_t bytes)
{
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

/// Ours beside protobuf on every iteration; "vs_protobuf" is ours' throughput over protobuf's.
template <typename Ours, typename Protobuf>
void Compare(benchmark::State& state, size_t bytes, Ours&& ours, Protobuf&& protobuf)
{
    Bench::RunPaired(state, "protobuf", Bench::Ratio::Throughput, ours, protobuf);
    Report(state, bytes);
}

void BM_VarintEncode(benchmark::State& state)
{
    const std::vector<uint64_t>& values = Integers(static_cast<int>(state.range(0)));
    std::vector<std::byte> block(VALUE_COUNT * 10);
    Compare(
        state, EncodedIntegers(static_cast<int>(state.range(0))).size(),
        [&]
        {
            DataWriter writer(block);
            for (uint64_t value : values)
            {
                BinaryEncodings::WriteVariableLengthInteger(writer, value);
            }
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        },
        [&]
        {
            ArrayOutputStream stream(block.data(), static_cast<int>(block.size()));
            CodedOutputStream output(&stream);
            for (uint64_t value : values)
            {
                output.WriteVarint64(value);
            }
            output.Trim();
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        });
}

void BM_VarintDecode(benchmark::State& state)
{
    const std::vector<std::byte> block = EncodedIntegers(static_cast<int>(state.range(0)));
    Compare(
        state, block.size(),
        [&]
        {
            DataReader reader(block);
            for (int index = 0; index < VALUE_COUNT; ++index)
            {
                benchmark::DoNotOptimize(BinaryEncodings::ReadVariableLengthInteger(reader));
            }
        },
        [&]
        {
            CodedInputStream input(reinterpret_cast<const uint8_t*>(block.data()),
                                   static_cast<int>(block.size()));
            for (int index = 0; index < VALUE_COUNT; ++index)
            {
                uint64_t value = 0;
                input.ReadVarint64(&value);
                benchmark::DoNotOptimize(value);
            }
        });
}

void BM_StringEncode(benchmark::State& state)
{
    std::vector<std::byte> block(VALUE_COUNT * 512);
    Compare(
        state, EncodedStrings().size(),
        [&]
        {
            DataWriter writer(block);
            for (const std::string& value : Strings())
            {
                BinaryEncodings::WriteString(writer, value);
            }
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        },
        [&]
        {
            ArrayOutputStream stream(block.data(), static_cast<int>(block.size()));
            CodedOutputStream output(&stream);
            for (const std::string& value : Strings())
            {
                output.WriteVarint32(static_cast<uint32_t>(value.size()));
                output.WriteString(value);
            }
            output.Trim();
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        });
}

void BM_StringDecode(benchmark::State& state)
{
    const std::vector<std::byte> block = EncodedStrings();
    Compare(
        state, block.size(),
        [&]
        {
            DataReader reader(block);
            for (int index = 0; index < VALUE_COUNT; ++index)
            {
                std::string text = BinaryEncodings::ReadString(reader);
                benchmark::DoNotOptimize(text.data());
            }
        },
        [&]
        {
            CodedInputStream input(reinterpret_cast<const uint8_t*>(block.data()),
                                   static_cast<int>(block.size()));
            for (int index = 0; index < VALUE_COUNT; ++index)
            {
                uint32_t length = 0;
                input.ReadVarint32(&length);
                std::string text;
                input.ReadString(&text, static_cast<int>(length));
                benchmark::DoNotOptimize(text.data());
            }
        });
}

} // namespace

BENCHMARK(BM_VarintEncode)->Arg(14)->Arg(64)->UseManualTime();
BENCHMARK(BM_VarintDecode)->Arg(14)->Arg(64)->UseManualTime();
BENCHMARK(BM_StringEncode)->UseManualTime();
BENCHMARK(BM_StringDecode)->UseManualTime();
