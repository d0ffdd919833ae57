#pragma once
// Slow references of the effects whose pixels do not come from one canvas call per piece:
// effects that write straight into the pixels, draw unions of runs, shrink through a small
// image or recompute a pixel buffer. Each reference makes the same frame the plain way, with
// one canvas call per line, slat, dot or tile, or with the per-pixel arithmetic as the effect
// is defined. The effects' tests and the effects fuzz target compare the effects against them.
#include <cstdint>
#include <memory>

#include "tests/support/Fixtures.h"

namespace trelvix::test {

// scale × sin(angle°) rounded to the nearest integer (ties to even), in extended precision.
std::int64_t ReferenceSine(std::int64_t scale, std::int32_t angle);

// One channel of a faded pixel: the integer product (ref - px) × P (or (px - ref) × P in
// reverse) multiplied by 1/255 in extended precision, subtracted from the first term,
// rounded to the nearest integer, low 8 bits kept.
std::uint8_t ReferenceFadeChannel(int ref, int px, std::int64_t p, bool reverse);

// CheckerBlinds: the walk over bands and slats of a cw x ch control with one canvas call per
// slat, onto `frame`: in place copies of the picture (forward), or fills with the frame's
// brush over a whole copy (reverse). D >= 1 is the slat thickness, P the clamped progress.
void PaintCheckerBlindsBySlat(TBitmap& frame, const TBitmap& picture, std::int64_t cw, std::int64_t ch,
                              TAnimationModifier modifier, bool reverse, std::int64_t D, std::int64_t P);

// Checkerboard: one grid of 3 x 3 dots every `spacing` pixels from (offset, offset), each
// one canvas copy from the picture, rows from the top and dots from the left, as far as
// the area w x h.
void PaintCheckerboardGridByDot(TBitmap& frame, const TBitmap& picture, std::int32_t w, std::int32_t h,
                                std::int32_t spacing, std::int32_t offset);

// Spiral: the cells that `steps` steps cover, copied from the picture tile by tile (tiles of
// D x D from the origin, over the whole frame), one canvas copy per rect.
void PaintSpiralByTile(TBitmap& frame, const TBitmap& picture, std::int64_t D, std::int64_t steps);

// Wave: column i of a cw x ch control shifted down by ScaledDegreeSine(delta, angle + i),
// one canvas copy per column.
void PaintWaveByColumn(TBitmap& frame, const TBitmap& picture, std::int64_t cw, std::int64_t ch,
                       std::int32_t delta, std::int32_t angle);

// Mosaic: the picture shrunk into a rect of the frame's sides halved `level` times (only the
// low five bits count), centred in a bitmap of the frame's size, and stretched back over the
// frame.
void PaintMosaicLevel(TBitmap& frame, const TBitmap& picture, std::int64_t level);

// The control-sized surface that one paint of `setup` shows at `progress`, made by the
// reference of its effect; nullptr for an effect without one (it draws with canvas calls
// only, which the canvas's own reference covers).
std::unique_ptr<TBitmap> ReferenceSurface(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress);

} // namespace trelvix::test
