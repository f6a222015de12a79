#include "foundation/buffers/binary_encodings.h"

#include "runtime/errors.h"

namespace Dunmarrow::Buffers
{

uint64_t BinaryEncodings::ReadVariableLengthIntegerSlowly(DataReader& reader)
{
    const std::span<const std::byte> rest = reader.Remaining();
    uint64_t result = 0;
    for (size_t index = 0; index < rest.size(); ++index)
    {
        const auto byte = static_cast<uint64_t>(rest[index]);
        if (index < MAX_VARIABLE_LENGTH_INTEGER_SIZE)
        {
            result |= (byte & 0x7F) << (7 * index);
        }
        if ((byte & 0x80) == 0)
        {
            reader.EndRead(static_cast<int>(index) + 1);
            return result;
        }
    }
    reader.ThrowReadBeyondEnd(static_cast<int64_t>(rest.size()) + 1);
}

int BinaryEncodings::WriteString(DataWriter& writer, std::string_view text, const TextEncoding* encoding)
{
    if (encoding == nullptr)
    {
        throw Runtime::ArgumentNullException("encoding");
    }
    if (encoding == &TextEncoding::UTF8())
    {
        return WriteString(writer, text);
    }
    const size_t textSize = text.empty() ? 0 : encoding->GetByteCount(text);
    const int prefixSize = GetVariableLengthIntegerSize(static_cast<uint64_t>(CheckedTextSize(textSize)));
    return writer.Write(prefixSize + static_cast<int>(textSize),
                        [&](std::byte* destination)
                        {
                            VariableLengthInteger::Encode(destination, textSize);
                            if (textSize > 0)
                            {
                                encoding->GetBytes(text, {destination + prefixSize, textSize});
                            }
                        });
}

void BinaryEncodings::ThrowTextTooLong()
{
    throw Runtime::ArgumentOutOfRangeException("text");
}

std::string BinaryEncodings::ReadString(DataReader& reader, const TextEncoding* encoding)
{
    if (encoding == nullptr)
    {
        throw Runtime::ArgumentNullException("encoding");
    }
    return encoding->GetString(ReadLengthPrefixed(reader));
}

void BinaryEncodings::ThrowBadLength(DataReader& reader, int start, int size)
{
    const DataReader afterPrefix = reader;
    reader.SetPosition(start);
    afterPrefix.ThrowBadSpan(size, "size");
}

} // namespace Dunmarrow::Buffers
