// MapPairSpans: the portable loop, and vector code written once with Highway and compiled for
// each target by foreach_target.h, which includes this file once per target. A vector of
// destination pixels takes its spans from at most twice as many consecutive source pixels
// (every span is one or two pixels long and none overlaps the next), a window that two
// vectors hold: each lane picks its span's first and last pixel out of the window by index.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/PairSpans.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <cstdint>

#include "platform/graphics/PairSpans.h"
#include "platform/graphics/VectorCode.h"

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns): no pixel done.
std::int32_t MapPairSpansVector(std::uint32_t*, const std::uint32_t*, const std::int32_t*, const std::int32_t*,
                                std::int32_t, std::int32_t)
{
    return 0;
}
#else
namespace hn = hwy::HWY_NAMESPACE;

// The destination pixels from the first on, a vector of eight or more at a time, as long as
// their spans move rightwards and their windows lie within the source row; returns how many it
// did.
std::int32_t MapPairSpansVector(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo,
                                const std::int32_t* hi, std::int32_t n, std::int32_t sourceWidth)
{
    const hn::ScalableTag<std::uint32_t> d;
    const hn::RebindToSigned<decltype(d)> di;
    const auto lanes = static_cast<std::int32_t>(hn::Lanes(d));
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
    // With four lanes (128-bit vectors) the picks cost more than the portable loop's loads
    // (measured with SSE4): those targets leave the row to it.
    if (lanes < 8)
        return 0;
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

void MapPairSpans(std::uint32_t* out, const std::uint32_t* src, const std::int32_t* lo, const std::int32_t* hi,
                  std::int32_t n, std::int32_t sourceWidth)
{
    std::int32_t i = 0;
    if (VectorCodeRuns())
        i = HWY_DYNAMIC_DISPATCH(MapPairSpansVector)(out, src, lo, hi, n, sourceWidth);
    for (; i < n; ++i)
        out[i] = src[lo[i]] & src[hi[i] - 1];
}

} // namespace trelvix
#endif // HWY_ONCE
