#include "foundation/buffers/common_buffer_writer.h"

#include "foundation/buffers/out_of_memory_exception.h"
#include "runtime/errors.h"

#include <limits>

namespace Dunmarrow::Buffers
{

CommonBufferWriter::CommonBufferWriter(std::span<std::byte> buffer) : _buffer(buffer)
{
    if (buffer.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    {
        throw Runtime::ArgumentOutOfRangeException("buffer");
    }
}

void CommonBufferWriter::ThrowSizeNotAvailable()
{
    throw OutOfMemoryException("The requested buffer size is not available.");
}

} // namespace Dunmarrow::Buffers
