#include "engine/core/detail/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace Engine::Detail
{
namespace
{

struct Block
{
    unsigned char* bytes;
    std::size_t size;
};

/// Fills every block with a byte of its own and checks that none was overwritten by another.
void ExpectIntact(const std::vector<Block>& blocks)
{
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const auto mark = static_cast<unsigned char>(i * 31 + 7);
        ASSERT_TRUE(std::all_of(blocks[i].bytes, blocks[i].bytes + blocks[i].size,
                                [mark](unsigned char b) { return b == mark; }))
            << "block " << i << " of " << blocks[i].size << " bytes";
    }
}

std::vector<Block> AllocateMarked(const std::vector<std::size_t>& sizes)
{
    std::vector<Block> blocks;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        auto* bytes = static_cast<unsigned char*>(SmallBlocks::Allocate(sizes[i]));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << sizes[i];
        std::memset(bytes, static_cast<int>(i * 31 + 7), sizes[i]);
        blocks.push_back({bytes, sizes[i]});
    }
    return blocks;
}

TEST(SmallBlocksTest, BlocksOfEverySizeStayApartThroughFreeingAndReuse)
{
    // Sizes across the classes and past the largest one (which the general allocator serves), many of
    // each, so that several slabs are used.
    std::vector<std::size_t> sizes;
    for (int round = 0; round < 300; ++round)
    {
        for (const std::size_t size : {1u, 8u, 16u, 17u, 100u, 176u, 511u, 512u, 513u, 4096u})
        {
            sizes.push_back(size);
        }
    }
    std::vector<Block> blocks = AllocateMarked(sizes);
    ExpectIntact(blocks);
    // Free every other block, make new ones in their place, and check that nothing overlaps.
    std::vector<std::size_t> again;
    for (size_t i = 0; i < blocks.size(); i += 2)
    {
        SmallBlocks::Free(blocks[i].bytes, blocks[i].size);
        again.push_back(blocks[i].size);
    }
    std::vector<Block> kept;
    for (size_t i = 1; i < blocks.size(); i += 2)
    {
        kept.push_back(blocks[i]);
    }
    std::vector<Block> fresh = AllocateMarked(again);
    for (size_t i = 0; i < kept.size(); ++i)
    {
        std::memset(kept[i].bytes, static_cast<int>((fresh.size() + i) * 31 + 7), kept[i].size);
    }
    fresh.insert(fresh.end(), kept.begin(), kept.end());
    ExpectIntact(fresh);
    for (const Block& block : fresh)
    {
        SmallBlocks::Free(block.bytes, block.size);
    }
    SmallBlocks::Free(nullptr, 16);
}

TEST(SmallBlocksTest, ABlockMadeOnOneThreadMayBeFreedOnAnother)
{
    void* block = SmallBlocks::Allocate(64);
    std::thread([block] { SmallBlocks::Free(block, 64); }).join();
    std::vector<Block> blocks = AllocateMarked({64, 64, 64});
    ExpectIntact(blocks);
    for (const Block& b : blocks)
    {
        SmallBlocks::Free(b.bytes, b.size);
    }
}

} // namespace
} // namespace Engine::Detail
