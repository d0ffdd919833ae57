// Stretched columns a frame row at a time (TCanvas::StretchColumns on short frames), written
// once with Highway and compiled for each target by foreach_target.h, which includes this file
// once per target. The lanes of a vector are neighbouring columns. For each frame row every
// lane works out the span of picture rows its pixel takes, and the picture rows that the
// lanes' spans cover are read whole, each ANDed into the lanes whose span holds it: a pixel
// never leaves its lane, so nothing is transposed, and the frame is written once, a row at a
// time.
//
// That pays where the frame is short: the spans of neighbouring columns then lie a few rows
// apart, so a row of lanes reads a few picture rows, all of them close at hand (a short
// picture and frame stay in the cache), and the fixed costs per column are a few lane
// operations. On a tall frame the spans of neighbouring columns lie far apart and the column
// kernel (LineStretchVector.cpp) takes over.
//
// The stretching is the canvas's (TSpanWalk in AxisMap.h): destination pixel j of a line of L
// pixels takes the source span [a_j, max(a_{j+1}, a_j + 1)) with a_j = j*s div L, counted from
// the far end when the line is turned over, and ANDs its pixels. Here every span lies inside
// the picture.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/LineStretchRows.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/graphics/LineStretch.h"

// What every target shares, compiled once.
#ifndef TRELVIX_LINE_STRETCH_ROWS_SHARED
#define TRELVIX_LINE_STRETCH_ROWS_SHARED
namespace trelvix::stretch {
namespace {

// The widest vector, in pixels, that this code is built for.
constexpr std::int64_t MaxVectorPixels = 16;
// Quotients of numbers below this are estimated in single precision, which misses by at most
// one either way, and then corrected; beyond it they are divided in 64 bits.
constexpr std::int64_t Estimable = std::int64_t{1} << 24;
// The frames and lines this kernel takes (RowsTake): short frames, and lines whose counts
// stay far within 32-bit lanes over all of a frame's rows. (Measured with the twisted ribbon
// 640 pixels wide: at 120 rows this kernel took 15-30% less time than the column kernel, at
// 160 rows 5-15% more, with AVX-512, AVX2 and SSE4 alike.)
constexpr std::int64_t MaxFrameHeight = 128;
constexpr std::int64_t MaxSource = 4096;

// j*s div L (rounded down, also for a negative j) and j*s mod L, in 64 bits.
inline void DivideDown64(std::int64_t j, std::int64_t s, std::int64_t length, std::int32_t& quotient,
                         std::int32_t& remainder)
{
    std::int64_t q = j * s / length, r = j * s % length;
    if (r < 0) {
        r += length;
        --q;
    }
    quotient = static_cast<std::int32_t>(q);
    remainder = static_cast<std::int32_t>(r);
}

} // namespace
} // namespace trelvix::stretch
#endif // TRELVIX_LINE_STRETCH_ROWS_SHARED

HWY_BEFORE_NAMESPACE();
namespace trelvix::stretch::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns).
bool StretchColumnsByRows(const TColumnStretch&) { return false; }
#else
namespace {
namespace hn = hwy::HWY_NAMESPACE;

using DU = hn::ScalableTag<std::uint32_t>;  // pixels
using DI = hn::ScalableTag<std::int32_t>;   // rows and counts
using DF = hn::RebindToFloat<DI>;
using VU = hn::Vec<DU>;
using VI = hn::Vec<DI>;
using MI = hn::Mask<DI>;
constexpr std::int64_t Lanes = static_cast<std::int64_t>(hn::MaxLanes(DU()));
static_assert(Lanes <= MaxVectorPixels);

// Unsigned comparisons as signed ones of numbers moved by 2^31 (Highway 1.0 has no unsigned
// compare on every target): x < y unsigned where (x ^ Bias) < (y ^ Bias) signed.
constexpr std::int32_t Bias = INT32_MIN;

// floor(p / length) and p mod length (0 to length - 1), for |p| < 2^24 and 0 < length < 2^24:
// the single-precision quotient misses by at most one either way and is corrected in
// integers, so the result is exact on every processor.
HWY_INLINE void Divide(VI p, VI length, VI& quotient, VI& remainder)
{
    const DI d;
    const DF df;
    VI q = hn::ConvertTo(d, hn::Floor(hn::Div(hn::ConvertTo(df, p), hn::ConvertTo(df, length))));
    VI r = hn::Sub(p, hn::Mul(q, length));
    // A mask as a vector is -1 in its lanes.
    const MI under = hn::Lt(r, hn::Zero(d));
    q = hn::Add(q, hn::VecFromMask(d, under));
    r = hn::Add(r, hn::IfThenElseZero(under, length));
    const MI over = hn::Not(hn::Lt(r, length));
    quotient = hn::Sub(q, hn::VecFromMask(d, over));
    remainder = hn::Sub(r, hn::IfThenElseZero(over, length));
}

// Frame rows [top, bottom) of the group's columns in the background colour.
void FillGroupRows(std::uint32_t* frame, std::int64_t frameWidth, std::int64_t top, std::int64_t bottom,
                   std::uint32_t background)
{
    const DU d;
    const VU colour = hn::Set(d, background);
    for (std::int64_t y = top; y < bottom; ++y)
        hn::StoreU(colour, d, frame + y * frameWidth);
}

// The columns `at` to at + Lanes - 1.
void DrawGroup(const TColumnStretch& stretch, std::int64_t at)
{
    const DI d;
    const DU du;
    const std::int64_t FH = stretch.FrameHeight, FW = stretch.FrameWidth;
    const auto s = static_cast<std::int32_t>(stretch.Source);
    std::uint32_t* const frame = stretch.Frame + at;
    const std::uint32_t* const picture = stretch.Picture + at;

    // Each lane's run of frame rows [from, to), and the group's [top, bottom). Extents lie
    // below 2^24 (RowsTake), so the lines' ends and their differences fit 32-bit lanes.
    VI src1, src2, dst1, dst2;
    hn::LoadInterleaved4(d, reinterpret_cast<const std::int32_t*>(stretch.Lines + at), src1, src2, dst1, dst2);
    const VI low = hn::Min(dst1, dst2), high = hn::Max(dst1, dst2);
    const VI zero = hn::Zero(d), one = hn::Set(d, 1), height = hn::Set(d, static_cast<std::int32_t>(FH));
    const VI from = hn::Min(hn::Max(low, zero), height), to = hn::Min(hn::Max(high, zero), height);
    const MI draws = hn::Lt(from, to);  // which also means low < high: the line is not empty
    const std::int32_t top = hn::GetLane(hn::MinOfLanes(d, hn::IfThenElse(draws, from, height)));
    const std::int32_t bottom = hn::GetLane(hn::MaxOfLanes(d, hn::IfThenElseZero(draws, to)));
    if (top >= bottom) {
        if (stretch.Background)
            FillGroupRows(frame, FW, 0, FH, *stretch.Background);
        return;
    }
    if (stretch.Background) {
        FillGroupRows(frame, FW, 0, top, *stretch.Background);
        FillGroupRows(frame, FW, bottom, FH, *stretch.Background);
    }
    const VI length = hn::IfThenElse(draws, hn::Sub(high, low), one);
    const VI turned = hn::VecFromMask(d, hn::Lt(dst2, dst1));
    const VI mirror = stretch.SourceReversed ? hn::Not(turned) : turned;  // -1 for a line turned over
    // Where each lane's walk stands at the group's first row: j = top - first, negative for a
    // line that starts further down (its walk reaches a_0 = 0 just as the line starts), and
    // below 2^24 + FH either way for a line that draws.
    const VI j = hn::IfThenElseZero(draws, hn::Sub(hn::Set(d, top), low));
    const MI small = hn::Not(hn::Lt(hn::Set(d, static_cast<std::int32_t>((Estimable - 1) / s)), hn::Abs(j)));
    VI whole, part, a, rest;
    const VI sv = hn::Set(d, s);
    Divide(sv, length, whole, part);
    Divide(hn::Mul(hn::IfThenElseZero(small, j), sv), length, a, rest);
    if (!hn::AllTrue(d, small)) {
        // A line that starts far above the frame: its lane is divided in 64 bits.
        alignas(64) std::int32_t js[MaxVectorPixels], lengths[MaxVectorPixels], as[MaxVectorPixels],
            rests[MaxVectorPixels], smalls[MaxVectorPixels];
        hn::Store(j, d, js);
        hn::Store(length, d, lengths);
        hn::Store(a, d, as);
        hn::Store(rest, d, rests);
        hn::Store(hn::VecFromMask(d, small), d, smalls);
        for (std::int64_t k = 0; k < Lanes; ++k)
            if (smalls[k] == 0)
                DivideDown64(js[k], s, lengths[k], as[k], rests[k]);
        a = hn::Load(d, as);
        rest = hn::Load(d, rests);
    }
    // T is a_j counted from the line's own start: s - a_j for a line turned over.
    const VI bias = hn::Set(d, Bias);
    VI t = hn::IfThenElse(hn::RebindMask(d, hn::MaskFromVec(mirror)), hn::Sub(sv, a), a);
    // Row y lies in a lane's run where y - Top < Count, unsigned; the difference, moved by
    // the bias, goes up by one a row.
    VI row = hn::Xor(hn::Sub(hn::Set(d, top), from), bias);
    const VI count = hn::Xor(hn::IfThenElseZero(draws, hn::Sub(to, from)), bias);
    const VI above = hn::Set(d, INT32_MAX), two = hn::Set(d, 2);
    const VU colour = hn::Set(du, stretch.Background.value_or(0));

    const std::int64_t pitch = stretch.PictureWidth;
    // Each lane's span for the frame row at hand, the walk then moved on to the next row.
    struct TSpan {
        MI Inside;
        VI Lo, N;
    };
    auto next = [&]() {
        const MI inside = hn::Lt(row, count);
        // The span of pixel j: n = a_{j+1} - a_j source pixels, at least one, from a_j (from
        // s - a_{j+1} when turned over).
        const VI grown = hn::Add(rest, part);
        const MI carry = hn::Not(hn::Lt(grown, length));
        const VI step = hn::Sub(whole, hn::VecFromMask(d, carry));
        const VI n = hn::Max(step, one);
        const VI lo = hn::Sub(t, hn::And(n, mirror));
        // On to pixel j + 1.
        t = hn::Add(t, hn::Sub(hn::Xor(step, mirror), mirror));
        rest = hn::IfThenElse(carry, hn::Sub(grown, length), grown);
        row = hn::Add(row, one);
        return TSpan{inside, lo, n};
    };

    std::uint32_t* out = frame + top * FW;
    std::int64_t y = top;
#if HWY_TARGET <= HWY_AVX3
    // With mask registers, two frame rows at a time: a lane's spans of neighbouring rows lie
    // next to each other, so the picture rows that both rows' spans cover are hardly more
    // than one row's, and they are read once for both; what a frame row costs besides its
    // reads (the lanes' extremes, the loop's setup) is shared by two. (Measured on AMD's Zen 4
    // at 446 x 75: 3-4% less time with AVX-512; with AVX2 and SSE4, where each row's masked
    // AND is a blend, the reads cost more than is saved: a fifth more time.)
    for (; y + 2 <= bottom; y += 2, out += 2 * FW) {
        const TSpan first = next(), second = next();
        const VU keptFirst = stretch.Background ? colour : hn::LoadU(du, out);
        const VU keptSecond = stretch.Background ? colour : hn::LoadU(du, out + FW);
        VU pixelsFirst = keptFirst, pixelsSecond = keptSecond;
        if (!hn::AllFalse(d, hn::Or(first.Inside, second.Inside))) {
            const VI los = hn::Min(hn::IfThenElse(first.Inside, first.Lo, above),
                                   hn::IfThenElse(second.Inside, second.Lo, above));
            const VI his = hn::Max(hn::IfThenElseZero(first.Inside, hn::Add(first.Lo, first.N)),
                                   hn::IfThenElseZero(second.Inside, hn::Add(second.Lo, second.N)));
            const std::int32_t from = hn::GetLane(hn::MinOfLanes(d, los));
            const std::int32_t to = hn::GetLane(hn::MaxOfLanes(d, his));
            // r - lo of each lane and row, moved by the bias: r lies in the span where it is
            // below n.
            VI offsetFirst = hn::Xor(hn::Sub(hn::Set(d, from), first.Lo), bias);
            VI offsetSecond = hn::Xor(hn::Sub(hn::Set(d, from), second.Lo), bias);
            const VI limitFirst = hn::Xor(first.N, bias), limitSecond = hn::Xor(second.N, bias);
            VU valueFirst = hn::Set(du, ~0u), valueSecond = valueFirst;
            const std::uint32_t* source = picture + from * pitch;
            for (std::int32_t r = from; r < to; ++r, source += pitch) {
                const VU pixel = hn::LoadU(du, source);
                const auto holdsFirst = hn::RebindMask(du, hn::Lt(offsetFirst, limitFirst));
                const auto holdsSecond = hn::RebindMask(du, hn::Lt(offsetSecond, limitSecond));
                valueFirst = hn::IfThenElse(holdsFirst, hn::And(valueFirst, pixel), valueFirst);
                valueSecond = hn::IfThenElse(holdsSecond, hn::And(valueSecond, pixel), valueSecond);
                offsetFirst = hn::Add(offsetFirst, one);
                offsetSecond = hn::Add(offsetSecond, one);
            }
            pixelsFirst = hn::IfThenElse(hn::RebindMask(du, first.Inside), valueFirst, keptFirst);
            pixelsSecond = hn::IfThenElse(hn::RebindMask(du, second.Inside), valueSecond, keptSecond);
        }
        hn::StoreU(pixelsFirst, du, out);
        hn::StoreU(pixelsSecond, du, out + FW);
    }
#endif
    for (; y < bottom; ++y, out += FW) {
        const TSpan span = next();
        const VU kept = stretch.Background ? colour : hn::LoadU(du, out);
        VU pixels = kept;
        if (!hn::AllFalse(d, span.Inside)) {
            const std::int32_t from = hn::GetLane(hn::MinOfLanes(d, hn::IfThenElse(span.Inside, span.Lo, above)));
            const std::int32_t to =
                hn::GetLane(hn::MaxOfLanes(d, hn::IfThenElseZero(span.Inside, hn::Add(span.Lo, span.N))));
            // r - lo of each lane, moved by the bias: r lies in the span where it is below n.
            VI offset = hn::Xor(hn::Sub(hn::Set(d, from), span.Lo), bias);
            const VI limit = hn::Xor(span.N, bias);
            // Two rows at a time, into two values, so that neither waits for the other.
            VU value = hn::Set(du, ~0u), other = value;
            const std::uint32_t* source = picture + from * pitch;
            std::int32_t r = from;
            for (; r + 2 <= to; r += 2, source += 2 * pitch) {
                const auto holds = hn::RebindMask(du, hn::Lt(offset, limit));
                const auto holdsNext = hn::RebindMask(du, hn::Lt(hn::Add(offset, one), limit));
                value = hn::IfThenElse(holds, hn::And(value, hn::LoadU(du, source)), value);
                other = hn::IfThenElse(holdsNext, hn::And(other, hn::LoadU(du, source + pitch)), other);
                offset = hn::Add(offset, two);
            }
            if (r < to)
                value = hn::IfThenElse(hn::RebindMask(du, hn::Lt(offset, limit)),
                                       hn::And(value, hn::LoadU(du, source)), value);
            value = hn::And(value, other);
            pixels = hn::IfThenElse(hn::RebindMask(du, span.Inside), value, kept);
        }
        hn::StoreU(pixels, du, out);
    }
}

} // namespace

bool StretchColumnsByRows(const TColumnStretch& stretch)
{
    // A group is a whole vector of columns; the last one overlaps the one before it, and
    // gives the columns they share the same pixels again.
    if (stretch.Columns < Lanes)
        return false;
    for (std::int64_t x = 0; x < stretch.Columns; x += Lanes)
        DrawGroup(stretch, std::min(x, stretch.Columns - Lanes));
    return true;
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::stretch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix::stretch {

HWY_EXPORT(StretchColumnsByRows);

bool RowsTake(std::int64_t frameHeight, std::int64_t source, std::int64_t extent)
{
    return frameHeight <= MaxFrameHeight && source > 0 && source <= MaxSource && extent < Estimable;
}

bool StretchColumnsByRowsVector(const TColumnStretch& stretch)
{
    return HWY_DYNAMIC_DISPATCH(StretchColumnsByRows)(stretch);
}

} // namespace trelvix::stretch
#endif // HWY_ONCE
