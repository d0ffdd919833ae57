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

// The group of each code (see TPairSpanPlan): how many destination pixels it holds, and for
// each of four lanes the bytes of its span's first and last pixel within the four source
// pixels from the group's first span on. Lanes past the group's pixels take the last source
// pixel; they are written and then overwritten by the next group or by the rest of the row.
struct TGroupShape {
    std::int32_t Count = 0;
    alignas(16) std::array<std::uint8_t, 16> First{};
    alignas(16) std::array<std::uint8_t, 16> Last{};
};

constexpr TGroupShape ShapeOf(unsigned code)
{
    TGroupShape shape;
    unsigned start = 0;
    bool inside = true;
    for (unsigned k = 0; k < 4; ++k) {
        const unsigned length = 1 + ((code >> k) & 1);
        unsigned first = 3, last = 3;
        inside = inside && start + length <= 4;
        if (inside) {
            first = start;
            last = start + length - 1;
            start += length;
            ++shape.Count;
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
    std::int32_t i = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        const TGroupShape& shape = GroupShapes[codes[g]];
        const auto window = hn::BitCast(bytes, hn::LoadU(d, src + lo[i]));
        const auto first = hn::TableLookupBytes(window, hn::Load(bytes, shape.First.data()));
        const auto last = hn::TableLookupBytes(window, hn::Load(bytes, shape.Last.data()));
        hn::StoreU(hn::BitCast(d, hn::And(first, last)), d, out + i);
        i += shape.Count;
    }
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
    // Only the code of four lanes reads the plan; for any other the copy keeps it empty.
    if (!VectorCodeRuns() || !HWY_DYNAMIC_DISPATCH(PairSpanGroupsUsed)())
        return plan;
    plan.Codes.reserve(static_cast<std::size_t>(n / 2 + 1));
    std::int32_t i = 0;
    while (i + 4 <= n && lo[i] + 4 <= sourceWidth) {
        unsigned code = 0;
        bool adjoining = true;
        for (std::int32_t k = 0; k < 4; ++k) {
            code |= (hi[i + k] - lo[i + k] == 2 ? 1u : 0u) << k;
            adjoining = adjoining && (k == 0 || lo[i + k] == hi[i + k - 1]);
        }
        if (!adjoining)
            break;
        plan.Codes.push_back(static_cast<std::uint8_t>(code));
        i += GroupShapes[code].Count;
    }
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
    for (; i < n; ++i)
        out[i] = src[lo[i]] & src[hi[i] - 1];
}

} // namespace trelvix
#endif // HWY_ONCE
