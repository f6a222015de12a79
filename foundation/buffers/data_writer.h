#pragma once

#include "foundation/buffers/common_buffer_writer.h"
#include "foundation/buffers/decimal.h"
#include "foundation/buffers/little_endian.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Dunmarrow::Buffers
{

/// Writes values little-endian into a fixed block or a growable writer. Every write returns the number of
/// bytes it wrote; a write that does not fit a fixed block fails with `OutOfMemoryException` and writes
/// nothing. Copying a writer copies its position.
class DataWriter
{
public:
    explicit DataWriter(std::span<std::byte> buffer) : _writer(buffer) {}
    explicit DataWriter(IBufferWriter& innerWriter) noexcept : _writer(innerWriter) {}

    /// Bytes written in fixed mode; 0 in growable mode.
    int Position() const noexcept { return _writer.Position(); }

    int WriteByte(uint8_t value) { return WriteUnsigned(value); }
    int WriteSByte(int8_t value) { return WriteUnsigned(static_cast<uint8_t>(value)); }
    /// 1 for true, 0 for false.
    int WriteBoolean(bool value) { return WriteUnsigned(static_cast<uint8_t>(value ? 1 : 0)); }
    /// One UTF-16 code unit.
    int WriteChar(char16_t value) { return WriteUnsigned(static_cast<uint16_t>(value)); }
    int WriteInt16(int16_t value) { return WriteUnsigned(static_cast<uint16_t>(value)); }
    int WriteUInt16(uint16_t value) { return WriteUnsigned(value); }
    int WriteInt32(int32_t value) { return WriteUnsigned(static_cast<uint32_t>(value)); }
    int WriteUInt32(uint32_t value) { return WriteUnsigned(value); }
    int WriteInt64(int64_t value) { return WriteUnsigned(static_cast<uint64_t>(value)); }
    int WriteUInt64(uint64_t value) { return WriteUnsigned(value); }
    /// The IEEE 754 binary32 bit pattern.
    int WriteSingle(float value) { return WriteUnsigned(std::bit_cast<uint32_t>(value)); }
    /// The IEEE 754 binary64 bit pattern.
    int WriteDouble(double value) { return WriteUnsigned(std::bit_cast<uint64_t>(value)); }
    /// Four 32-bit words: flags, hi, lo, mid.
    int WriteDecimal(const Decimal& value);
    /// The bytes as they are; writing no bytes asks for no space.
    int WriteBytes(std::span<const std::byte> bytes);

    /// Writes `size` (> 0) bytes that `encode` stores through the pointer it is given, straight into the
    /// destination; the pair `BeginWrite`/`EndWrite` in one step. Returns `size`.
    template <typename Encode> int Write(int size, Encode encode)
    {
        _writer.Write(size, encode);
        return size;
    }

    /// Writes a value of at most `maxSize` bytes whose exact size `exactSize()` gives, for encoders whose
    /// output length is cheaper to learn by encoding: `encode(first byte)` stores the value straight into the
    /// destination and returns its length. Returns that length; nothing is written when it does not fit.
    template <typename ExactSize, typename Encode>
    int WriteUpTo(int maxSize, ExactSize exactSize, Encode encode)
    {
        return _writer.WriteUpTo(maxSize, exactSize, encode);
    }

    /// Exactly `bufferSize` bytes of space at the current position, without advancing, so that a caller can
    /// encode straight into the destination; an empty span for 0. A negative size fails with an argument
    /// error naming `bufferSize`.
    std::span<std::byte> BeginWrite(int bufferSize)
    {
        if (bufferSize <= 0)
        {
            return CheckedEmpty(bufferSize, "bufferSize");
        }
        return _writer.GetSpan(bufferSize).first(static_cast<size_t>(bufferSize));
    }

    /// Commits `bytesWritten` bytes of the span from `BeginWrite`; 0 commits nothing. A negative count fails
    /// with an argument error naming `bytesWritten`.
    void EndWrite(int bytesWritten)
    {
        if (bytesWritten <= 0)
        {
            CheckedEmpty(bytesWritten, "bytesWritten");
            return;
        }
        _writer.Advance(bytesWritten);
    }

private:
    template <typename T> int WriteUnsigned(T value)
    {
        return Write(sizeof(T), [value](std::byte* destination) { LittleEndian::Store(destination, value); });
    }

    static std::span<std::byte> CheckedEmpty(int size, const char* paramName)
    {
        if (size < 0)
        {
            ThrowNegativeSize(paramName);
        }
        return {};
    }

    [[noreturn]] static void ThrowNegativeSize(const char* paramName);

    CommonBufferWriter _writer;
};

} // namespace Dunmarrow::Buffers
