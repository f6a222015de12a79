#include "foundation/buffers/data_reader.h"

#include "runtime/errors.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Dunmarrow::Buffers
{
namespace
{

std::string BeyondEndMessage(size_t length, int64_t readSize)
{
    return "Trying to read beyond the end of the buffer, buffer size " + std::to_string(length) +
           ", read size " + std::to_string(readSize) + ".";
}

} // namespace

DataReader::DataReader(std::span<const std::byte> buffer, int position) : _buffer(buffer)
{
    if (buffer.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    {
        throw Runtime::ArgumentOutOfRangeException("buffer");
    }
    SetPosition(position);
}

void DataReader::SetPosition(int position)
{
    if (position < 0 || position > Length())
    {
        throw Runtime::ArgumentOutOfRangeException("position");
    }
    _position = position;
}

Decimal DataReader::ReadDecimal()
{
    if (16 > static_cast<int64_t>(_buffer.size()) - _position)
    {
        ThrowReadBeyondEnd(16);
    }
    const std::byte* source = _buffer.data() + _position;
    _position += 16;
    return Decimal{LittleEndian::Load<uint32_t>(source), LittleEndian::Load<uint32_t>(source + 4),
                   LittleEndian::Load<uint32_t>(source + 8), LittleEndian::Load<uint32_t>(source + 12)};
}

void DataReader::ReadBytes(std::span<std::byte> destination, int count)
{
    if (count < 0)
    {
        throw Runtime::ArgumentException("Count cannot be negative.", "count");
    }
    if (count == 0)
    {
        return;
    }
    if (count > static_cast<int64_t>(_buffer.size()) - _position)
    {
        ThrowReadBeyondEnd(count);
    }
    if (destination.size() < static_cast<size_t>(count))
    {
        throw Runtime::ArgumentException("Destination is too short.", "destination");
    }
    const auto source = _buffer.subspan(static_cast<size_t>(_position), static_cast<size_t>(count));
    std::copy(source.begin(), source.end(), destination.begin());
    _position += count;
}

void DataReader::ThrowReadBeyondEnd(int64_t size) const
{
    throw Runtime::InvalidOperationException(BeyondEndMessage(_buffer.size(), _position + size));
}

void DataReader::ThrowBadSpan(int size, const char* paramName) const
{
    if (size < 0)
    {
        throw Runtime::ArgumentException(std::string(paramName) + " cannot be negative.", paramName);
    }
    throw Runtime::ArgumentException(BeyondEndMessage(_buffer.size(), static_cast<int64_t>(_position) + size),
                                     paramName);
}

} // namespace Dunmarrow::Buffers
