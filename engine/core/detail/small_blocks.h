#pragma once

#include <cstddef>

namespace Engine::Detail
{

/// The memory of engine objects (scene objects, components): blocks of up to a few hundred bytes
/// served from per-thread free lists, one per size class, carved from large slabs. Copying a template
/// makes and destroying it frees a burst of such blocks; the general allocator sorts each burst through
/// its bins, a free list hands the last block freed out again at once, next to its neighbours.
/// Slabs are kept for the life of the process. Builds with AddressSanitizer use the general allocator,
/// so that it still catches every use of freed memory.
class SmallBlocks
{
public:
    static void* Allocate(std::size_t size);
    /// Takes back a block of `Allocate(size)`; `size` must be the size asked for.
    static void Free(void* block, std::size_t size) noexcept;
};

} // namespace Engine::Detail
