#pragma once

#include <cstddef>
#include <span>

namespace Dunmarrow::Buffers
{

/// A growable destination for bytes: hands out free space, then is told how much of it was filled.
class IBufferWriter
{
public:
    virtual ~IBufferWriter() = default;

    /// Free space of at least `sizeHint` bytes (some non-empty space for `sizeHint` <= 0). The span stays
    /// valid until the next call on this writer.
    virtual std::span<std::byte> GetSpan(int sizeHint = 0) = 0;

    /// The same free space as `GetSpan`, for callers that keep the block beyond the current expression.
    virtual std::span<std::byte> GetMemory(int sizeHint = 0) { return GetSpan(sizeHint); }

    /// Commits `count` bytes of the space last handed out.
    virtual void Advance(int count) = 0;
};

} // namespace Dunmarrow::Buffers
