// Decodes arbitrary bytes as a sequence of variable-length integers and strings, encodes what was decoded,
// and decodes that again: the values must come back the same, and a second encoding must give the same
// bytes as the first (the encoding of a decoded value is canonical).
#include "foundation/buffers/array_buffer_writer.h"
#include "foundation/buffers/binary_encodings.h"
#include "runtime/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>
#include <vector>

using namespace Dunmarrow::Buffers;

namespace
{

struct Utf16String
{
    std::string text;
    bool operator==(const Utf16String&) const = default;
};

using Value = std::variant<uint64_t, std::string, Utf16String>;

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

// Each value is a tag byte followed by its encoding; decoding stops at the first failure.
std::vector<Value> Decode(std::span<const std::byte> bytes)
{
    std::vector<Value> values;
    DataReader reader(bytes);
    try
    {
        while (reader.Position() < reader.Length())
        {
            switch (reader.ReadByte() % 3)
            {
            case 0:
                values.emplace_back(BinaryEncodings::ReadVariableLengthInteger(reader));
                break;
            case 1:
                values.emplace_back(BinaryEncodings::ReadString(reader));
                break;
            default:
                values.emplace_back(
                    Utf16String{BinaryEncodings::ReadString(reader, &TextEncoding::Unicode())});
                break;
            }
        }
    }
    catch (const Runtime::Exception&)
    {
    }
    return values;
}

int Encode(DataWriter& writer, const std::vector<Value>& values)
{
    int written = 0;
    for (const Value& value : values)
    {
        written += writer.WriteByte(static_cast<uint8_t>(value.index()));
        if (const auto* number = std::get_if<uint64_t>(&value))
        {
            written += BinaryEncodings::WriteVariableLengthInteger(writer, *number);
        }
        else if (const auto* text = std::get_if<std::string>(&value))
        {
            written += BinaryEncodings::WriteString(writer, *text);
        }
        else
        {
            written += BinaryEncodings::WriteString(writer, std::get<Utf16String>(value).text,
                                                    &TextEncoding::Unicode());
        }
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::byte> input(reinterpret_cast<const std::byte*>(data),
                                       reinterpret_cast<const std::byte*>(data + size));
    const std::vector<Value> decoded = Decode(input);

    ArrayBufferWriter growable;
    DataWriter growableWriter(growable);
    const int written = Encode(growableWriter, decoded);
    Check(written == growable.WrittenCount());
    Check(Decode(growable.WrittenSpan()) == decoded);

    // The same values fit a fixed block of exactly the encoded size, byte for byte the same.
    std::vector<std::byte> fixed(static_cast<size_t>(written));
    DataWriter fixedWriter(fixed);
    Check(Encode(fixedWriter, decoded) == written && fixedWriter.Position() == written);
    Check(std::equal(fixed.begin(), fixed.end(), growable.WrittenSpan().begin()));

    ArrayBufferWriter again;
    DataWriter againWriter(again);
    Encode(againWriter, Decode(growable.WrittenSpan()));
    Check(std::equal(again.WrittenSpan().begin(), again.WrittenSpan().end(), growable.WrittenSpan().begin(),
                     growable.WrittenSpan().end()));
    return 0;
}
