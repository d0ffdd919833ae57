#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace trelvix {

// Copies n pixels between buffers that do not overlap. Narrow runs (a few columns of a tall
// rectangle, copied row after row) are common, and a call to memcpy per row costs more than
// the copy: up to 16 pixels are moved with fixed-size, possibly overlapping, 16-byte moves.
inline void CopyPixels(std::uint32_t* out, const std::uint32_t* in, std::int64_t n)
{
    constexpr std::size_t Chunk = 16;  // bytes: four pixels
    if (n >= 4 && n <= 8) {
        std::memcpy(out, in, Chunk);
        std::memcpy(out + n - 4, in + n - 4, Chunk);
    } else if (n > 8 && n <= 16) {
        std::memcpy(out, in, Chunk);
        std::memcpy(out + 4, in + 4, Chunk);
        std::memcpy(out + n - 8, in + n - 8, Chunk);
        std::memcpy(out + n - 4, in + n - 4, Chunk);
    } else if (n > 16) {
        std::memcpy(out, in, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    } else {
        for (std::int64_t i = 0; i < n; ++i)
            out[i] = in[i];
    }
}

} // namespace trelvix
