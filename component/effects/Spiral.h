#pragma once
// The square spiral that the Spiral effect walks inside every tile.
#include <cstdint>

namespace trelvix {

// A block of cells of a tile, both edges inclusive: cells L..R across and T..B down. As
// SpiralRects returns them the edges may still be out of order (R < L or B < T); such a rect
// stands for the cells between its edges.
struct TCellRect {
    std::int64_t L = 0, T = 0, R = 0, B = 0;
};

struct TSpiralRegion {
    int Count = 1;  // 1: only A; 2: A and S
    TCellRect A;    // the completed rings
    TCellRect S;    // the side being walked, from its start up to the walker
};

// The least k >= 1 with k * k >= n, for n < 2^63 (exact for every n: no floating point).
std::int64_t CeilSqrt(std::int64_t n);

// The cells that a spiral of `steps` steps covers in a tile of `delta` × `delta` pixels: it
// starts at cell (delta div 2, delta div 2) and winds outwards clockwise on the screen (right,
// down, left, up) with sides of 1, 1, 2, 2, 3, 3, ... cells. steps <= 0 makes no step.
// Computed from the number of finished sides, in constant time however far the spiral went.
TSpiralRegion SpiralRects(std::int64_t steps, std::int64_t delta);

} // namespace trelvix
