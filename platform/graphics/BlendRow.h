#pragma once
// A row of bytes blended with weights: the arithmetic of the fade.
#include <cstddef>
#include <cstdint>

namespace trelvix {

// Each of the `count` bytes of `row` becomes (weights[i] + byte * m) / 255 rounded down, for
// sums below 255 * 256, whose quotients are bytes (the caller's weights and m keep them
// there): computed on 16-bit sums as (x * 0x8081) >> 23, which equals x / 255 rounded down for
// every x below 2^16. Vector code where the processor has it (see VectorCode.h).
void BlendRow(std::uint8_t* row, const std::uint16_t* weights, std::uint16_t m, std::size_t count);

// The same for `count` pixels of four bytes each whose weights repeat from pixel to pixel:
// byte k of every pixel (k = 0 to 3, in memory order) becomes (weights[k] + byte * m) / 255
// rounded down, exactly as BlendRow gives it with those weights repeated along the row.
void BlendPixels(std::uint32_t* pixels, const std::uint16_t weights[4], std::uint16_t m, std::size_t count);

} // namespace trelvix
