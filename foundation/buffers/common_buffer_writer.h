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
    explicit CommonBufferWriter(std::span<std::byte> buffer) : _buffer(buffer)
    {
        if (buffer.size() > static_cast<size_t>(INT32_MAX))
        {
            ThrowBlockTooLarge();
        }
    }
    /// Growable mode; `innerWriter` must outlive this value.
    explicit CommonBufferWriter(IBufferWriter& innerWriter) noexcept : _innerWriter(&innerWriter) {}

    /// Bytes written in fixed mode; stays 0 in growable mode.
    int Position() const noexcept { return _position; }

    /// Free space for the next write. Fixed mode: all the free space for `sizeHint` <= 0, exactly
    /// `sizeHint` bytes otherwise; fails with `OutOfMemoryException` "The requested buffer size is not
    /// available." when no byte or fewer than `sizeHint` bytes are left. Growable mode: the inner writer's.
    std::span<std::byte> GetSpan(int sizeHint = 0)
    {
        return _innerWriter != nullptr ? _innerWriter->GetSpan(sizeHint)
                                       : FreeSpace(_buffer, _position, sizeHint);
    }

    /// As `GetSpan`, through the inner writer's `GetMemory` in growable mode.
    std::span<std::byte> GetMemory(int sizeHint = 0)
    {
        return _innerWriter != nullptr ? _innerWriter->GetMemory(sizeHint)
                                       : FreeSpace(_buffer, _position, sizeHint);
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

    /// `GetSpan(size)`, `encode(first byte)` filling exactly `size` (> 0) bytes, then `Advance(size)`.
    template <typename Encode> void Write(int size, Encode encode)
    {
        // The common case, a fixed block with room, runs without a call. The new position is taken before
        // `encode` stores its bytes, which may alias this object as far as the compiler knows, so that it
        // need not be read back from memory afterwards.
        if (_innerWriter == nullptr && size <= static_cast<int64_t>(_buffer.size()) - _position) [[likely]]
        {
            std::byte* destination = _buffer.data() + _position;
            const int32_t next = _position + size;
            encode(destination);
            _position = next;
            return;
        }
        encode(GetSpan(size).data());
        Advance(size);
    }

    /// Writes a value of at most `maxSize` bytes whose exact size `exactSize()` gives: `encode(first byte)`
    /// stores it and returns the number of bytes it stored, which is then committed. Returns that number.
    template <typename ExactSize, typename Encode>
    int WriteUpTo(int maxSize, ExactSize exactSize, Encode encode)
    {
        // With room for the largest value the exact size is never needed: the position follows the encoder.
        if (_innerWriter == nullptr && maxSize <= static_cast<int64_t>(_buffer.size()) - _position) [[likely]]
        {
            const int size = encode(_buffer.data() + _position);
            _position += size;
            return size;
        }
        const int size = exactSize();
        Write(size, encode);
        return size;
    }

private:
    // Static so that no call takes this object's address, which lets the compiler keep a writer that
    // lives on the stack in registers.
    static std::span<std::byte> FreeSpace(std::span<std::byte> buffer, int32_t position, int sizeHint);
    [[noreturn]] static void ThrowBlockTooLarge();

    std::span<std::byte> _buffer;
    IBufferWriter* _innerWriter = nullptr;
    int32_t _position = 0;
};

} // namespace Dunmarrow::Buffers
