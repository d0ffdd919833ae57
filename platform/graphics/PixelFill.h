#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace trelvix {

// Sets n pixels to one colour. The plain loop of one 16-byte store a step runs at a store a
// cycle; large areas go at a 64-byte block a step instead, written from a block of the
// colour, which compilers turn into several stores in a row.
inline void FillPixels(std::uint32_t* out, std::size_t n, std::uint32_t colour)
{
    constexpr std::size_t Block = 16;  // pixels
    if (n >= 2 * Block) {
        std::uint32_t block[Block];
        std::fill_n(block, Block, colour);
        const std::size_t whole = n - n % Block;
        for (std::size_t i = 0; i < whole; i += Block)
            std::memcpy(out + i, block, sizeof block);
        out += whole;
        n -= whole;
    }
    std::fill_n(out, n, colour);
}

} // namespace trelvix
