#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace Dunmarrow::Buffers
{

/// Owns one block of memory; destroying the owner releases the block (a pooled block goes back to its
/// pool).
class IMemoryOwner
{
public:
    virtual ~IMemoryOwner() = default;
    /// The whole block.
    virtual std::span<std::byte> Memory() = 0;
};

/// Lends blocks of memory for reuse.
class IMemoryPool
{
public:
    virtual ~IMemoryPool() = default;
    /// A block of at least `minimumLength` bytes, owned by the caller until the owner is destroyed.
    virtual std::unique_ptr<IMemoryOwner> Rent(size_t minimumLength) = 0;
};

} // namespace Dunmarrow::Buffers
