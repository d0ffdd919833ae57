// MapPairSpans: the portable loop, and vector code written once with Highway and compiled for
// each target by foreach_target.h, which includes this file once per target. Vectors of eight
// lanes or more take their spans from at most twice as many consecutive source pixels (every
// span is one or two pixels long and none overlaps the next), a window that two vectors hold:
// each lane picks its span's first and last pixel out of the window by index. Vectors of four
// lanes work through the copy's plan instead: a group's pixels lie within one vector of source
// pixels, from which two byte shuffles pick the spans' first and last pixels.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/PairSpans.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <array>
#include <cstdint>

#include "platform/graphics/PairSpans.h"
#include "platform/graphics/VectorCode.h"

#ifndef TRELVIX_PAIR_SPAN_GROUPS
#define TRELVIX_PAIR_SPAN_GROUPS
namespace trelvix {
namespace {

// The pixels of a group of each code (see TPairSpanPlan): two spans always fit in four source
// pixels; a third and a fourth where the spans up to them do.
constexpr std::int32_t GroupPixels(unsigned code)
{
    std::int32_t pixels = 0;
    unsigned end = 0;
    for (unsigned k = 0; k < 4; ++k) {
        end += 1 + ((code >> k) & 1);
        pixels += end <= 4 ? 1 : 0;
    }
    return pixels;
}

// The bytes that each of four lanes picks for the group of each code, within the four source
// pixels from the group's first span on: those of its span's first and of its last pixel.
// Lanes past the group's pixels take the last source pixel; they are written and then
// overwritten by the next group or by the rest of the row.
struct TGroupShape {
    alignas(16) std::array<std::uint8_t, 16> First{};
    alignas(16) std::array<std::uint8_t, 16> Last{};
};

constexpr TGroupShape ShapeOf(unsigned code)
{
    TGroupShape shape;
    unsigned start = 0;
    for (unsigned k = 0; k < 4; ++k) {
        const unsigned length = 1 + ((code >> k) & 1);
        unsigned first = 3, last = 3;
        if (k < static_cast<unsigned>(GroupPixels(code))) {
            first = start;
            last = start + length - 1;
            start += length;
        }
        for (unsigned b = 0; b < 4; ++b) {
            shape.First[4 * k + b] = static_cast<std::uint8_t>(4 * first + b);
            shape.Last[4 * k + b] = static_cast<std::uint8_t>(4 * last + b);
        }
    }
    return shape;
}

constexpr std::array<TGroupShape, 16> GroupShapes = [] {
    std::array<TGroupShape, 16> shapes{};
    for (unsigned code = 0; code < 16; ++code)
        shapes[code] = ShapeOf(code);
    return shapes;
}();
// A plan's entry, code times four plus pixels less two, indexes the shapes at eight bytes a
// step once its low bits are cleared.
static_assert(sizeof(TGroupShape) == 32);

} // namespace
} // namespace trelvix
#endif // TRELVIX_PAIR_SPAN_GROUPS

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns): no pixel done.
std::int32_t MapPairSpansVector(std::uint32_t*, const std::uint32_t*, const std::int32_t*, const std::int32_t*,
                                std::int32_t, std::int32_t, const std::uint8_t*, std::size_t)
{
    return 0;
}
bool PairSpanGroupsUsed() { return false; }
#else
namespace hn = hwy::HWY_NAMESPACE;

// Whether this target's vectors have four lanes, and so map through the plan's groups.
bool PairSpanGroupsUsed() { return hn::Lanes(hn::ScalableTag<std::uint32_t>()) < 8; }

// The plan's groups, each one vector of source pixels loaded from its first span on and
// shuffled twice; returns the destination pixels they held.
std::int32_t MapPairSpanGroups(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo,
                               const std::uint8_t* codes, std::size_t groups)
{
    const hn::FixedTag<std::uint32_t, 4> d;
    const hn::Repartition<std::uint8_t, decltype(d)> bytes;
    const auto* shapes = reinterpret_cast<const std::uint8_t*>(GroupShapes.data());
    auto group = [&](unsigned entry, std::int32_t i) {
        const std::uint8_t* shape = shapes + (entry & ~3u) * 8;
        const auto window = hn::BitCast(bytes, hn::LoadU(d, src + lo[i]));
        const auto first = hn::TableLookupBytes(window, hn::Load(bytes, shape));
        const auto last = hn::TableLookupBytes(window, hn::Load(bytes, shape + 16));
        hn::StoreU(hn::BitCast(d, hn::And(first, last)), d, out + i);
        return i + static_cast<std::int32_t>(entry & 3) + 2;
    };
    std::int32_t i = 0;
    std::size_t g = 0;
    // Two groups a step: half the loop's own instructions.
    for (; g + 2 <= groups; g += 2) {
        i = group(codes[g], i);
        i = group(codes[g + 1], i);
    }
    if (g < groups)
        i = group(codes[g], i);
    return i;
}

// The destination pixels from the first on, a vector of eight or more at a time, as long as
// their spans move rightwards and their windows lie within the source row, or on targets of
// four lanes the plan's groups; returns how many it did.
std::int32_t MapPairSpansVector(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo,
                                const std::int32_t* hi, std::int32_t n, std::int32_t sourceWidth,
                                const std::uint8_t* codes, std::size_t groups)
{
    const hn::ScalableTag<std::uint32_t> d;
    const hn::RebindToSigned<decltype(d)> di;
    const auto lanes = static_cast<std::int32_t>(hn::Lanes(d));
    if (lanes < 8)
        return MapPairSpanGroups(out, src, lo, codes, groups);
    const auto one = hn::Set(di, 1);
    const auto lanesIndex = hn::Set(di, lanes);
    const auto laneMask = hn::Set(di, lanes - 1);
    // Lane k of the window [base, base + 2 * lanes): lane k & (lanes - 1) of its first or its
    // second vector. (Highway 1.0 has no lookup across two vectors.)
    auto pick = [&](auto index, auto first, auto second) {
        const auto lane = hn::IndicesFromVec(d, hn::And(index, laneMask));
        return hn::IfThenElse(hn::RebindMask(d, hn::Lt(index, lanesIndex)), hn::TableLookupLanes(first, lane),
                              hn::TableLookupLanes(second, lane));
    };
    std::int32_t i = 0;
    // The spans of a vector that move rightwards start at lo[i] and end below lo[i] + 2 * lanes;
    // spans that move leftwards (a mirrored copy) are left to the portable loop.
    for (; i + lanes <= n; i += lanes) {
        const std::int32_t base = lo[i], end = hi[i + lanes - 1];
        if (end <= base || base + 2 * lanes > sourceWidth)
            break;
        const auto start = hn::Set(di, base);
        const auto first = hn::LoadU(d, src + base), second = hn::LoadU(d, src + base + lanes);
        const auto from = hn::Sub(hn::LoadU(di, lo + i), start);
        const auto last = hn::Sub(hn::Sub(hn::LoadU(di, hi + i), start), one);
        hn::StoreU(hn::And(pick(from, first, second), pick(last, first, second)), d, out + i);
    }
    return i;
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(MapPairSpansVector);
HWY_EXPORT(PairSpanGroupsUsed);

TPairSpanPlan PlanPairSpans(const std::int32_t* lo, const std::int32_t* hi, std::int32_t n,
                            std::int32_t sourceWidth)
{
    TPairSpanPlan plan;
    std::int32_t mismatch = 0;  // an OR of differences, which compilers make vector code of
    for (std::int32_t i = 0; i + 1 < n; ++i)
        mismatch |= lo[i + 1] ^ hi[i];
    plan.Adjoining = mismatch == 0;
    // Only the code of four lanes reads the groups; for any other the copy has none. Groups
    // are cut only where all the spans adjoin.
    if (!plan.Adjoining || !VectorCodeRuns() || !HWY_DYNAMIC_DISPATCH(PairSpanGroupsUsed)() || n < 4)
        return plan;
    // Every group holds two pixels at least.
    plan.Codes.resize(static_cast<std::size_t>(n / 2));
    std::uint8_t* const codes = plan.Codes.data();
    std::size_t g = 0;
    std::int32_t i = 0;
    for (; i + 4 <= n && lo[i] + 4 <= sourceWidth; ++g) {
        // The ends of the four spans from pixel i on, from the start of the first: each span
        // starts where the one before it ends.
        const std::int32_t base = lo[i];
        const std::int32_t e0 = hi[i] - base, e1 = hi[i + 1] - base, e2 = hi[i + 2] - base, e3 = hi[i + 3] - base;
        const int code = (e0 - 1) | (e1 - e0 - 1) << 1 | (e2 - e1 - 1) << 2 | (e3 - e2 - 1) << 3;
        // The group's pixels, GroupPixels(code), worked out from the spans' ends so that the
        // next group's start waits on few loads.
        const std::int32_t pixels = 2 + (e2 <= 4 ? 1 : 0) + (e3 <= 4 ? 1 : 0);
        codes[g] = static_cast<std::uint8_t>(code << 2 | (pixels - 2));
        i += pixels;
    }
    plan.Codes.resize(g);
    plan.Covered = i;
    return plan;
}

void MapPairSpans(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo, const std::int32_t* hi,
                  std::int32_t n, std::int32_t sourceWidth, const TPairSpanPlan& plan)
{
    std::int32_t i = 0;
    if (VectorCodeRuns())
        i = HWY_DYNAMIC_DISPATCH(MapPairSpansVector)(out, src, lo, hi, n, sourceWidth, plan.Codes.data(),
                                                     plan.Codes.size());
    if (plan.Adjoining && i < n) {
        // Each span ends where the next one starts: one load of its ends a pixel, two pixels
        // a step.
        std::int32_t from = lo[i];
        for (; i + 2 < n; i += 2) {
            const std::int32_t middle = lo[i + 1], to = lo[i + 2];
            out[i] = src[from] & src[middle - 1];
            out[i + 1] = src[middle] & src[to - 1];
            from = to;
        }
    }
    for (; i < n; ++i)
        out[i] = src[lo[i]] & src[hi[i] - 1];
}

} // namespace trelvix
#endif // HWY_ONCE
