#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/DrawContext.h"
#include "component/presets/Presets.h"
#include "platform/graphics/Bitmap.h"

namespace trelvix::bench {

struct TSize {
    std::int32_t W, H;
    std::string Name() const { return std::to_string(W) + "x" + std::to_string(H); }
};
inline constexpr TSize DemoSize{446, 75};
inline constexpr TSize FullHd{1920, 1080};

// The most an effect's paint may cost, as a ratio to the baseline of its size: with vector
// code twice a plain frame at the demonstration program's size, where fixed costs weigh most,
// and one and a half times at full screen; three times with the portable code alone.
inline double BarFor(TSize size, bool vectorCode)
{
    if (!vectorCode)
        return 3.0;
    return size.W * size.H <= DemoSize.W * DemoSize.H ? 2.0 : 1.5;
}

// A picture like the demonstration program's: a light grey field (192, 192, 192) with
// coloured shapes, at any size.
std::unique_ptr<TBitmap> DemoLikePicture(TSize size);

// Registers "Baseline/<size>": allocate a frame, fill it, memcpy a picture of the same size
// into it. Every other case is reported as a ratio to the baseline of its size.
void RegisterBaseline(TSize size);

inline constexpr std::int32_t StartupDelta = 1;  // what the demonstration program shows at start-up

// The drawing context of one paint with the effect's preset, as the demonstration program
// plays it.
TDrawContext MakeContext(TBitmap& frame, const TBitmap& picture, TSize size, const TEffectPreset& preset,
                         std::int32_t progress);

// The Progress values a playing control paints with, one per tick from Start to the
// finishing paint (at most 10000).
struct TAnimation {
    std::vector<std::int32_t> Progress;
};
TAnimation Animation(const TBitmap& picture, TSize size, const TEffectPreset& preset);

// Registers "<kind>/<effect>/<size>" for every effect at both sizes; `run` measures one.
using TEffectCase = void (*)(benchmark::State&, TAnimationOperation, TSize);
void RegisterForEveryEffect(const std::string& kind, TEffectCase run);

} // namespace trelvix::bench
