#pragma once

#include "foundation/buffers/buffer_writer.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Dunmarrow::Buffers
{

/// The destination of a `DataWriter`: either a fixed block of memory (fixed mode) or a growable writer
/// supplied by the caller (growable mode). Copying it copies the position.
class CommonBufferWriter
{
public:
    /// Fixed mode over `buffer`, position 0. Blocks longer than 2^31 - 1 bytes are refused with an
    /// out-of-range error naming `buffer`.
    explicit CommonBufferWriter(std::span<std::byte> buffer);
    /// Growable mode; `innerWriter` must outlive this value.
    explicit CommonBufferWriter(IBufferWriter& innerWriter) noexcept : _innerWriter(&innerWriter) {}

    /// Bytes written in fixed mode; stays 0 in growable mode.
    int Position() const noexcept { return _position; }

    /// Free space for the next write. Fixed mode: all the free space for `sizeHint` <= 0, exactly
    /// `sizeHint` bytes otherwise; fails with `OutOfMemoryException` "The requested buffer size is not
    /// available." when no byte or fewer than `sizeHint` bytes are left. Growable mode: the inner writer's.
    std::span<std::byte> GetSpan(int sizeHint = 0)
    {
        if (_innerWriter != nullptr)
        {
            return _innerWriter->GetSpan(sizeHint);
        }
        return FreeSpace(sizeHint);
    }

    /// As `GetSpan`, through the inner writer's `GetMemory` in growable mode.
    std::span<std::byte> GetMemory(int sizeHint = 0)
    {
        if (_innerWriter != nullptr)
        {
            return _innerWriter->GetMemory(sizeHint);
        }
        return FreeSpace(sizeHint);
    }

    /// Commits `count` bytes of the space last handed out.
    void Advance(int count)
    {
        if (_innerWriter != nullptr)
        {
            _innerWriter->Advance(count);
            return;
        }
        _position += count;
    }

private:
    std::span<std::byte> FreeSpace(int sizeHint)
    {
        const int64_t left = static_cast<int64_t>(_buffer.size()) - _position;
        if (left <= 0 || left < sizeHint)
        {
            ThrowSizeNotAvailable();
        }
        const auto free = _buffer.subspan(static_cast<size_t>(_position));
        return sizeHint <= 0 ? free : free.first(static_cast<size_t>(sizeHint));
    }

    [[noreturn]] static void ThrowSizeNotAvailable();

    std::span<std::byte> _buffer;
    IBufferWriter* _innerWriter = nullptr;
    int32_t _position = 0;
};

} // namespace Dunmarrow::Buffers
