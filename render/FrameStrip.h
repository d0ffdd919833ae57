#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "render/FrameKeeper.h"

namespace trelvix::render {

// Chooses `count` of the kept frames of a run, spread evenly over its paints: the first and the
// last frame, and between them the kept frames nearest to equal steps of the paint index. Fewer
// frames come back when fewer were kept; no frame is chosen twice.
std::vector<TKeptFrame> ChooseStripFrames(const std::vector<TKeptFrame>& kept, std::size_t count);

// The frames stacked top to bottom, `gap` rows of `gapColor` between neighbours. Frames of
// different widths are left-aligned on the gap colour.
void ComposeStrip(TBitmap& strip, const std::vector<const TBitmap*>& frames, std::int32_t gap, TColor gapColor);

} // namespace trelvix::render
