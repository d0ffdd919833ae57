#pragma once
// One colour written over a run of pixels, as fast as memory takes it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace trelvix {

// Sets n pixels to one colour. The plain loop of one 16-byte store a step runs at a store a
// cycle; the first pixels go at a 64-byte block a step instead, written from a block of the
// colour (compilers turn that into several stores in a row), and a large area is then copied
// from them with memcpy, whose large copies write memory faster than stores from registers.
inline void FillPixels(std::uint32_t* out, std::size_t n, std::uint32_t colour)
{
    constexpr std::size_t Block = 16;   // pixels
    constexpr std::size_t Copied = 2048;  // pixels: the first run, copied onwards
    if (n < 2 * Block) {
        std::fill_n(out, n, colour);
        return;
    }
    std::uint32_t block[Block];
    std::fill_n(block, Block, colour);
    const std::size_t first = std::min(n, Copied) / Block * Block;
    for (std::size_t i = 0; i < first; i += Block)
        std::memcpy(out + i, block, sizeof block);
    std::size_t done = first;
    for (; done + first <= n; done += first)
        std::memcpy(out + done, out, first * sizeof(std::uint32_t));
    std::memcpy(out + done, out, (n - done) * sizeof(std::uint32_t));
}

} // namespace trelvix
