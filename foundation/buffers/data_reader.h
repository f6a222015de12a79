#pragma once

#include "foundation/buffers/decimal.h"
#include "foundation/buffers/little_endian.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Dunmarrow::Buffers
{

/// Reads little-endian values from a read-only block, advancing a position (0 <= position <= length).
/// A read that runs past the end fails with `InvalidOperationException` "Trying to read beyond the end of
/// the buffer, buffer size {0}, read size {1}." and leaves the position where it was. Copying a reader
/// copies its position.
class DataReader
{
public:
    /// Position 0. Blocks longer than 2^31 - 1 bytes are refused with an out-of-range error naming `buffer`.
    explicit DataReader(std::span<const std::byte> buffer) : DataReader(buffer, 0) {}
    /// Starts at `position` (checked as by `SetPosition`).
    DataReader(std::span<const std::byte> buffer, int position);

    int Position() const noexcept { return _position; }
    /// Moves to `position`; below 0 or above the length fails with an out-of-range error naming `position`.
    void SetPosition(int position);
    int Length() const noexcept { return static_cast<int>(_buffer.size()); }
    /// The bytes from the position to the end.
    std::span<const std::byte> Remaining() const noexcept
    {
        return _buffer.subspan(static_cast<size_t>(_position));
    }

    uint8_t ReadByte() { return ReadUnsigned<uint8_t>(); }
    int8_t ReadSByte() { return static_cast<int8_t>(ReadUnsigned<uint8_t>()); }
    /// Any non-zero byte reads as true.
    bool ReadBoolean() { return ReadUnsigned<uint8_t>() != 0; }
    char16_t ReadChar() { return static_cast<char16_t>(ReadUnsigned<uint16_t>()); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUnsigned<uint16_t>()); }
    uint16_t ReadUInt16() { return ReadUnsigned<uint16_t>(); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUnsigned<uint32_t>()); }
    uint32_t ReadUInt32() { return ReadUnsigned<uint32_t>(); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUnsigned<uint64_t>()); }
    uint64_t ReadUInt64() { return ReadUnsigned<uint64_t>(); }
    float ReadSingle() { return std::bit_cast<float>(ReadUnsigned<uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(ReadUnsigned<uint64_t>()); }
    Decimal ReadDecimal();

    /// Copies the next `count` bytes into `destination` and advances; 0 does nothing. A negative count, or
    /// a destination shorter than `count`, fails with an argument error.
    void ReadBytes(std::span<std::byte> destination, int count);

    /// The next `size` bytes without advancing (empty for 0). A negative size, or one that runs past the
    /// end, fails with an argument error naming `size`.
    std::span<const std::byte> BeginRead(int size)
    {
        CheckSpan(size, "size");
        return _buffer.subspan(static_cast<size_t>(_position), static_cast<size_t>(size));
    }

    /// Advances by `readSize` bytes, with the checks of `BeginRead`.
    void EndRead(int readSize)
    {
        CheckSpan(readSize, "readSize");
        _position += readSize;
    }

    /// Throws the beyond-the-end error for a read of `size` bytes at the current position.
    [[noreturn]] void ThrowReadBeyondEnd(int64_t size) const;
    /// Throws the argument error that `BeginRead(size)` gives when `size` is negative or runs past the end.
    [[noreturn]] void ThrowBadSpan(int size, const char* paramName) const;

private:
    template <typename T> T ReadUnsigned()
    {
        if (static_cast<int64_t>(sizeof(T)) > static_cast<int64_t>(_buffer.size()) - _position)
        {
            ThrowReadBeyondEnd(sizeof(T));
        }
        const T value = LittleEndian::Load<T>(_buffer.data() + _position);
        _position += sizeof(T);
        return value;
    }

    void CheckSpan(int size, const char* paramName) const
    {
        if (size < 0 || size > static_cast<int64_t>(_buffer.size()) - _position)
        {
            ThrowBadSpan(size, paramName);
        }
    }

    std::span<const std::byte> _buffer;
    int32_t _position = 0;
};

} // namespace Dunmarrow::Buffers
