#include "platform/graphics/PixelPool.h"

#include <array>
#include <mutex>

namespace trelvix {
namespace {

constexpr std::size_t PoolSlots = 8;

struct Pool {
    std::mutex Lock;
    std::array<std::uint32_t*, PoolSlots> Blocks{};
    std::array<std::size_t, PoolSlots> Counts{};
    std::size_t Next = 0;  // slot to evict when the pool is full

    ~Pool() { Clear(); }

    void Clear()
    {
        std::lock_guard guard(Lock);
        for (auto& block : Blocks) {
            delete[] block;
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
        if (slot == PoolSlots) {
            slot = pool.Next;
            pool.Next = (pool.Next + 1) % PoolSlots;
            evicted = pool.Blocks[slot];
        }
        pool.Blocks[slot] = block;
        pool.Counts[slot] = Count;
    }
    delete[] evicted;
}

PixelBlock AcquirePixels(std::size_t count)
{
    if (count == 0)
        return PixelBlock(nullptr, PixelBlockDeleter{0});
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.Lock);
        for (std::size_t i = 0; i < PoolSlots; ++i)
            if (pool.Blocks[i] && pool.Counts[i] == count) {
                std::uint32_t* block = pool.Blocks[i];
                pool.Blocks[i] = nullptr;
                return PixelBlock(block, PixelBlockDeleter{count});
            }
    }
    return PixelBlock(new std::uint32_t[count], PixelBlockDeleter{count});
}

void ClearPixelPool()
{
    ThePool().Clear();
}

} // namespace trelvix
