#include "foundation/buffers/binary_encodings.h"

#include "runtime/errors.h"

#include <limits>

namespace Dunmarrow::Buffers
{

uint64_t BinaryEncodings::ReadVariableLengthInteger(DataReader& reader)
{
    const std::span<const std::byte> rest = reader.Remaining();
    uint64_t result = 0;
    for (size_t index = 0;; ++index)
    {
        if (index == rest.size())
        {
            reader.ThrowReadBeyondEnd(static_cast<int64_t>(index) + 1);
        }
        const auto byte = static_cast<uint64_t>(rest[index]);
        if (index < 10)
        {
            result |= (byte & 0x7F) << (7 * index);
        }
        if ((byte & 0x80) == 0)
        {
            reader.EndRead(static_cast<int>(index) + 1);
            return result;
        }
    }
}

int BinaryEncodings::WriteString(DataWriter& writer, std::string_view text, const TextEncoding* encoding)
{
    if (encoding == nullptr)
    {
        throw Runtime::ArgumentNullException("encoding");
    }
    const size_t textSize = text.empty() ? 0 : encoding->GetByteCount(text);
    if (textSize > static_cast<size_t>(std::numeric_limits<int32_t>::max() - 10))
    {
        throw Runtime::ArgumentOutOfRangeException("text");
    }
    const int prefixSize = GetVariableLengthIntegerSize(textSize);
    const int size = prefixSize + static_cast<int>(textSize);
    const std::span<std::byte> destination = writer.BeginWrite(size);
    EncodeVariableLengthInteger(destination.data(), textSize);
    if (textSize > 0)
    {
        encoding->GetBytes(text, destination.subspan(static_cast<size_t>(prefixSize)));
    }
    writer.EndWrite(size);
    return size;
}

std::string BinaryEncodings::ReadString(DataReader& reader, const TextEncoding* encoding)
{
    if (encoding == nullptr)
    {
        throw Runtime::ArgumentNullException("encoding");
    }
    const int start = reader.Position();
    const auto size = static_cast<int32_t>(static_cast<uint32_t>(ReadVariableLengthInteger(reader)));
    if (size == 0)
    {
        return {};
    }
    try
    {
        std::string text = encoding->GetString(reader.BeginRead(size));
        reader.EndRead(size);
        return text;
    }
    catch (...)
    {
        reader.SetPosition(start);
        throw;
    }
}

} // namespace Dunmarrow::Buffers
