#pragma once
// The row map of a stretching copy that shrinks a row by less than half: every destination
// pixel takes a span of one or two source pixels, combined by AND.
#include <cstdint>

namespace trelvix {

// out[i] = src[lo[i]] & src[hi[i] - 1] for 0 <= i < n, where each span [lo[i], hi[i]) holds one
// or two of the source row's pixels [0, sourceWidth) and the spans follow one another without
// overlapping, rightwards or leftwards (as AxisMap's spans of a shrinking copy do). Vector code
// where the processor has it (for spans that move rightwards); every target gives the portable
// loop's pixels.
void MapPairSpans(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo, const std::int32_t* hi,
                  std::int32_t n, std::int32_t sourceWidth);

} // namespace trelvix
