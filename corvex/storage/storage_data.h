#pragma once

#include "foundation/buffers/memory_pool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Dunmarrow::Corvex::Storage
{

/// The bytes of one read, in a block that it owns: either borrowed from a memory pool or plain memory.
/// Copies share the block; it is released when the last copy is disposed or destroyed.
class StorageData
{
public:
    /// No data.
    StorageData() = default;
    /// The first `length` bytes of `buffer`'s block. An absent buffer fails with an argument-null error
    /// naming `buffer`; a negative length, or one longer than the block, with an out-of-range error naming
    /// `length`.
    StorageData(std::unique_ptr<Buffers::IMemoryOwner> buffer, int length);
    /// The first `length` bytes of a plain block, checked the same way.
    StorageData(std::vector<std::byte> block, int length);

    /// The bytes; empty when there is no block.
    std::span<const std::byte> Memory() const;
    int Length() const { return _length; }
    /// No block, or length 0.
    bool IsEmpty() const { return !_buffer || _length == 0; }
    /// Lets go of the block (a pooled block returns to its pool once no copy holds it).
    void Dispose();

private:
    std::shared_ptr<Buffers::IMemoryOwner> _buffer;
    int32_t _length = 0;
};

} // namespace Dunmarrow::Corvex::Storage
