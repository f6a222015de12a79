#pragma once

#include "foundation/buffers/buffer_writer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Dunmarrow::Buffers
{

/// A growable writer over one contiguous heap block; what was written stays readable in `WrittenSpan`.
class ArrayBufferWriter final : public IBufferWriter
{
public:
    /// An empty writer; `initialCapacity` bytes are reserved up front.
    explicit ArrayBufferWriter(int initialCapacity = 256);

    std::span<std::byte> GetSpan(int sizeHint = 0) override;
    /// Fails with an argument error for a negative count and an invalid-operation error for a count larger
    /// than the space handed out.
    void Advance(int count) override;

    /// The bytes committed so far.
    std::span<const std::byte> WrittenSpan() const { return {_buffer.data(), _written}; }
    int WrittenCount() const { return static_cast<int>(_written); }
    /// Forgets the written bytes and keeps the memory for reuse.
    void Clear() { _written = 0; }

private:
    std::vector<std::byte> _buffer;
    size_t _written = 0;
};

} // namespace Dunmarrow::Buffers
