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

// The same for `count` pixels of 0x00RRGGBB: out[i] takes bytes 0 to 2 of in[i] (blue, green,
// red in memory order, on little-endian processors), byte k becoming (weights[k] + byte * m) /
// 255 rounded down, exactly as BlendRow gives it with those weights repeated along the row,
// and a fourth byte 0, whatever in[i]'s was. `out` may be `in`.
void BlendPixels(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t weights[3], std::uint16_t m,
                 std::size_t count);

} // namespace trelvix
