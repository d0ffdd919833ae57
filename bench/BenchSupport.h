#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.h"

namespace trelvix::bench {

struct TSize {
    std::int32_t W, H;
    std::string Name() const { return std::to_string(W) + "x" + std::to_string(H); }
};
inline constexpr TSize DemoSize{446, 75};
inline constexpr TSize FullHd{1920, 1080};

// A picture like the demonstration program's: a light grey field (192, 192, 192) with
// coloured shapes, at any size.
std::unique_ptr<TBitmap> DemoLikePicture(TSize size);

// Registers "Baseline/<size>": allocate a frame, fill it, memcpy a picture of the same size
// into it. Every other case is reported as a ratio to the baseline of its size.
void RegisterBaseline(TSize size);

} // namespace trelvix::bench
