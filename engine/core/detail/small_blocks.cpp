#include "engine/core/detail/small_blocks.h"

#include "runtime/address_sanitizer.h"

#include <array>
#include <new>

namespace Engine::Detail
{
namespace
{
// Under AddressSanitizer every block comes from the system, so that a use after free is caught.
constexpr bool POOLED = !Runtime::ADDRESS_SANITIZED;

constexpr std::size_t GRAIN = 16;
constexpr std::size_t LARGEST = 512;
constexpr std::size_t CLASSES = LARGEST / GRAIN;
constexpr std::size_t SLAB_BYTES = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

struct Pools
{
    std::array<FreeBlock*, CLASSES> free{};
    char* cursor = nullptr;
    char* end = nullptr;
};

// Per thread, so that no lock is needed; a block freed on another thread than the one that made it
// simply joins that thread's list, since slabs are never given back.
Pools& ThreadPools()
{
    thread_local Pools pools;
    return pools;
}
} // namespace

void* SmallBlocks::Allocate(std::size_t size)
{
    if (!POOLED || size == 0 || size > LARGEST)
    {
        return ::operator new(size);
    }
    const std::size_t index = (size - 1) / GRAIN;
    Pools& pools = ThreadPools();
    if (FreeBlock* block = pools.free[index]; block != nullptr)
    {
        pools.free[index] = block->next;
        return block;
    }
    const std::size_t bytes = (index + 1) * GRAIN;
    if (static_cast<std::size_t>(pools.end - pools.cursor) < bytes)
    {
        // What is left of the previous slab (less than one block) goes unused.
        pools.cursor = static_cast<char*>(::operator new(SLAB_BYTES));
        pools.end = pools.cursor + SLAB_BYTES;
    }
    void* block = pools.cursor;
    pools.cursor += bytes;
    return block;
}

void SmallBlocks::Free(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
    {
        return;
    }
    if (!POOLED || size == 0 || size > LARGEST)
    {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = ThreadPools().free[(size - 1) / GRAIN];
    freed->next = head;
    head = freed;
}

} // namespace Engine::Detail
