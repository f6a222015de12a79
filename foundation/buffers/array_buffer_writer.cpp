#include "foundation/buffers/array_buffer_writer.h"

#include "runtime/errors.h"

#include <algorithm>

namespace Dunmarrow::Buffers
{

ArrayBufferWriter::ArrayBufferWriter(int initialCapacity)
{
    if (initialCapacity < 0)
    {
        throw Runtime::ArgumentOutOfRangeException("initialCapacity");
    }
    _buffer.resize(static_cast<size_t>(initialCapacity));
}

std::span<std::byte> ArrayBufferWriter::GetSpan(int sizeHint)
{
    const size_t needed = static_cast<size_t>(std::max(sizeHint, 1));
    if (_buffer.size() - _written < needed)
    {
        _buffer.resize(std::max(_buffer.size() * 2, _written + needed));
    }
    return std::span<std::byte>(_buffer).subspan(_written);
}

void ArrayBufferWriter::Advance(int count)
{
    if (count < 0)
    {
        throw Runtime::ArgumentException("Count cannot be negative.", "count");
    }
    if (static_cast<size_t>(count) > _buffer.size() - _written)
    {
        throw Runtime::InvalidOperationException("Cannot advance past the end of the buffer.");
    }
    _written += static_cast<size_t>(count);
}

} // namespace Dunmarrow::Buffers
