#pragma once
#include <cstdint>
#include <functional>

#include "render/FramePainter.h"

namespace trelvix::render {

struct TPlayResult {
    std::int64_t Paints = 0;  // how many paints were made
    bool Finished = false;    // whether the last of them ended the effect
};

// Called after every paint with its index (0 for the paint of the first tick), what it did,
// and the painted surface.
using TPaintObserver = std::function<void(std::int64_t index, const TPaintRecord& record, const TBitmap& surface)>;

// Plays the effect as a running control does: Start sets Progress to -1 and paints nothing;
// every tick adds `steps` to Progress (wrapping around at the 32-bit limits) and paints, until
// the paint that finishes the effect, or until `maxPaints` paints were made. Errors of the
// effect pass on.
TPlayResult Play(TFramePainter& painter, std::int32_t steps, std::int64_t maxPaints,
                 const TPaintObserver& observer);

// Progress after one tick of `steps`: the sum modulo 2^32, as a 32-bit value.
constexpr std::int32_t AdvanceProgress(std::int32_t progress, std::int32_t steps)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(progress) + static_cast<std::uint32_t>(steps));
}

} // namespace trelvix::render
