/*
 * Recycles pixel buffers, so that bitmaps of a recurring size need not go back to the heap. A
 * dying PixelBlock parks its memory in a slot through its deleter, and AcquirePixels hands it out
 * again for a request of the same count. Pixels arrive uninitialised or with old contents, so
 * callers must fill them.
 */
#include "platform/graphics/PixelPool.h"

#include <array>
#include <mutex>
#include <new>

namespace trelvix {
namespace {

constexpr std::size_t PoolSlots = 8;

// Blocks start on a cache line, so that rows of a width that is a multiple of 16 pixels do
// too, as whole-line stores want.
constexpr std::align_val_t BlockAlignment{64};

std::uint32_t* NewBlock(std::size_t count)
{
    return static_cast<std::uint32_t*>(::operator new[](count * sizeof(std::uint32_t), BlockAlignment));
}

// Must pass the alignment used in NewBlock; a plain delete[] would not match that allocation.
void FreeBlock(std::uint32_t* block)
{
    if (block)
        ::operator delete[](block, BlockAlignment);
}

struct Pool {
    std::mutex Lock;
    std::array<std::uint32_t*, PoolSlots> Blocks{};
    // Pixels in the block of the same slot; stale once that block is null.
    std::array<std::size_t, PoolSlots> Counts{};
    std::size_t Next = 0;  // slot to evict when the pool is full

    ~Pool() { Clear(); }

    void Clear()
    {
        std::lock_guard guard(Lock);
        for (auto& block : Blocks) {
            FreeBlock(block);
            block = nullptr;
        }
    }
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

void PixelBlockDeleter::operator()(std::uint32_t* block) const noexcept
{
    if (!block)
        return;
    Pool& pool = ThePool();
    std::uint32_t* evicted = nullptr;
    {
        std::lock_guard guard(pool.Lock);
        std::size_t slot = PoolSlots;
        for (std::size_t i = 0; i < PoolSlots; ++i)
            if (!pool.Blocks[i]) {
                slot = i;
                break;
            }
        // With no free slot, eviction goes round robin: Next runs 0 to 7, then 0 again.
        if (slot == PoolSlots) {
            slot = pool.Next;
            pool.Next = (pool.Next + 1) % PoolSlots;
            evicted = pool.Blocks[slot];
        }
        pool.Blocks[slot] = block;
        pool.Counts[slot] = Count;
    }
    // Freed after the lock is released, so other threads don't wait on the heap.
    FreeBlock(evicted);
}

PixelBlock AcquirePixels(std::size_t count)
{
    if (count == 0)
        return PixelBlock(nullptr, PixelBlockDeleter{0});
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.Lock);
        // Only an exact count matches: a parked block of 120 pixels doesn't serve a request for
        // 100.
        for (std::size_t i = 0; i < PoolSlots; ++i)
            if (pool.Blocks[i] && pool.Counts[i] == count) {
                std::uint32_t* block = pool.Blocks[i];
                pool.Blocks[i] = nullptr;
                return PixelBlock(block, PixelBlockDeleter{count});
            }
    }
    return PixelBlock(NewBlock(count), PixelBlockDeleter{count});
}

void ClearPixelPool()
{
    ThePool().Clear();
}

} // namespace trelvix
