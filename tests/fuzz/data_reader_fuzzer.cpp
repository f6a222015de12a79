// Feeds arbitrary bytes to DataReader and the variable-length integer and string decoders. Every read
// either succeeds inside the block or fails with one of our errors, and a failed read never moves the
// position; AddressSanitizer catches any access outside the block.
#include "foundation/buffers/binary_encodings.h"
#include "foundation/buffers/data_reader.h"
#include "runtime/errors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace Dunmarrow::Buffers;

namespace
{

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

void ReadOne(DataReader& reader, uint8_t kind, uint8_t argument)
{
    std::array<std::byte, 256> scratch{};
    switch (kind % 20)
    {
    case 0:
        reader.ReadByte();
        break;
    case 1:
        reader.ReadSByte();
        break;
    case 2:
        reader.ReadBoolean();
        break;
    case 3:
        reader.ReadChar();
        break;
    case 4:
        reader.ReadInt16();
        break;
    case 5:
        reader.ReadUInt16();
        break;
    case 6:
        reader.ReadInt32();
        break;
    case 7:
        reader.ReadUInt32();
        break;
    case 8:
        reader.ReadInt64();
        break;
    case 9:
        reader.ReadUInt64();
        break;
    case 10:
        reader.ReadSingle();
        break;
    case 11:
        reader.ReadDouble();
        break;
    case 12:
        reader.ReadDecimal();
        break;
    case 13:
        reader.ReadBytes(scratch, argument);
        break;
    case 14:
    {
        const auto view = reader.BeginRead(argument);
        Check(view.size() == argument);
        reader.EndRead(argument);
        break;
    }
    case 15:
        reader.SetPosition(argument - 16);
        break;
    case 16:
    case 17:
        BinaryEncodings::ReadVariableLengthInteger(reader);
        break;
    case 18:
        BinaryEncodings::ReadString(reader);
        break;
    default:
        BinaryEncodings::ReadString(reader, &TextEncoding::Unicode());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first bytes choose the reads; the rest is the block they read from, copied to a heap block of
    // exactly its size so that a read one byte too far is caught.
    const size_t opCount = size == 0 ? 0 : data[0] % 32;
    if (size < 1 + 2 * opCount)
    {
        return 0;
    }
    const uint8_t* ops = data + 1;
    const std::vector<std::byte> block(reinterpret_cast<const std::byte*>(ops + 2 * opCount),
                                       reinterpret_cast<const std::byte*>(data + size));
    DataReader reader{std::span<const std::byte>(block.data(), block.size())};
    for (size_t index = 0; index < opCount; ++index)
    {
        const int before = reader.Position();
        try
        {
            ReadOne(reader, ops[2 * index], ops[2 * index + 1]);
        }
        catch (const Runtime::Exception&)
        {
            Check(reader.Position() == before);
        }
        Check(reader.Position() >= 0 && reader.Position() <= reader.Length());
    }
    return 0;
}
