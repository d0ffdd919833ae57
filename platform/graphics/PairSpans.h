#pragma once
// The row map of a stretching copy that shrinks a row by less than half: every destination
// pixel takes a span of one or two source pixels, combined by AND.
#include <cstdint>
#include <vector>

namespace trelvix {

// How a copy's rows are cut into groups for vectors of four lanes, worked out once from the
// row map and then used for every row the copy maps. A group is the run of destination pixels
// from its first one whose spans lie within the four source pixels from that pixel's span on;
// it is described by a code, bit k set where the span of its pixel k holds two source pixels,
// and by the number of its pixels (two to four).
// Only a row map whose every span starts where the one before it ends (as a shrinking copy's
// rightward spans do) is cut so; groups stop where fewer than four destination pixels are
// left or the four source pixels would pass the row's end, and the rest of the row is left
// to the other code. The plan also tells the portable loop whether the spans adjoin so, in
// which case it reads one end a span.
struct TPairSpanPlan {
    std::vector<std::uint8_t> Codes;  // one a group from the row's first pixel on: code * 4 + pixels - 2
    std::int32_t Covered = 0;         // the destination pixels [0, Covered) that the groups hold
    bool Adjoining = false;           // lo[i + 1] == hi[i] for every i + 1 < n
};

// The plan of the row map below (lo, hi, n and sourceWidth as MapPairSpans takes them).
TPairSpanPlan PlanPairSpans(const std::int32_t* lo, const std::int32_t* hi, std::int32_t n,
                            std::int32_t sourceWidth);

// out[i] = src[lo[i]] & src[hi[i] - 1] for 0 <= i < n, where each span [lo[i], hi[i]) holds one
// or two of the source row's pixels [0, sourceWidth) and the spans follow one another without
// overlapping, rightwards or leftwards (as AxisMap's spans of a shrinking copy do). `plan` is
// PlanPairSpans's of the same map. Vector code where the processor has it (for spans that
// move rightwards); every target gives the portable loop's pixels.
void MapPairSpans(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo, const std::int32_t* hi,
                  std::int32_t n, std::int32_t sourceWidth, const TPairSpanPlan& plan);

} // namespace trelvix
