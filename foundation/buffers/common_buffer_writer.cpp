#include "foundation/buffers/common_buffer_writer.h"

#include "foundation/buffers/out_of_memory_exception.h"
#include "runtime/errors.h"

namespace Dunmarrow::Buffers
{

void CommonBufferWriter::ThrowBlockTooLarge()
{
    throw Runtime::ArgumentOutOfRangeException("buffer");
}

std::span<std::byte> CommonBufferWriter::FreeSpace(std::span<std::byte> buffer, int32_t position,
                                                   int sizeHint)
{
    const int64_t left = static_cast<int64_t>(buffer.size()) - position;
    if (left <= 0 || left < sizeHint)
    {
        throw OutOfMemoryException("The requested buffer size is not available.");
    }
    const auto free = buffer.subspan(static_cast<size_t>(position));
    return sizeHint <= 0 ? free : free.first(static_cast<size_t>(sizeHint));
}

} // namespace Dunmarrow::Buffers
