#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/PairSpans.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/graphics/RowAnd.h"

namespace trelvix {
namespace {

// A rectangle with its edges put in order and clipped to a bitmap; empty when nothing is left.
struct Clipped {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

Clipped ClipTo(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
               const TBitmap& bitmap)
{
    Clipped c;
    c.Left = static_cast<std::int32_t>(std::max<std::int64_t>(std::min(x1, x2), 0));
    c.Top = static_cast<std::int32_t>(std::max<std::int64_t>(std::min(y1, y2), 0));
    c.Right = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(x1, x2), bitmap.Width()));
    c.Bottom = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(y1, y2), bitmap.Height()));
    return c;
}

// Writes source row `src` (`sourceWidth` pixels) through the column map into dst[Begin, End);
// `pairs` is the map's plan where its spans hold one or two pixels each.
void MapRow(std::uint32_t* dst, const std::uint32_t* src, const AxisMap& xs, std::int32_t sourceWidth,
            const TPairSpanPlan& pairs)
{
    const std::int32_t n = xs.Count();
    std::uint32_t* out = dst + xs.Begin;
    switch (xs.Mapping) {
    case AxisMap::Identity:
        CopyPixels(out, src + xs.Begin + xs.Offset, n);
        break;
    case AxisMap::Mirror: {
        const std::uint32_t* in = src + (xs.Offset - xs.Begin);  // in[-i] is the source of out[i]
        for (std::int32_t i = 0; i < n; ++i)
            out[i] = in[-i];
        break;
    }
    case AxisMap::Single: {
        const std::int32_t* lo = xs.Lo.data();
        for (std::int32_t i = 0; i < n; ++i)
            out[i] = src[lo[i]];
        break;
    }
    case AxisMap::Span: {
        const std::int32_t* lo = xs.Lo.data();
        const std::int32_t* hi = xs.Hi.data();
        if (xs.MaxSpan <= 2) {
            // Shrinking by less than half: spans of one or two pixels, no inner loop.
            MapPairSpans(out, src, lo, hi, n, sourceWidth, pairs);
            break;
        }
        for (std::int32_t i = 0; i < n; ++i) {
            std::uint32_t v = src[lo[i]];
            for (std::int32_t k = lo[i] + 1; k < hi[i]; ++k)
                v &= src[k];
            out[i] = v;
        }
        break;
    }
    }
}

// The stretching copy shared by CopyRect and BrushCopy; `replace` swaps one resulting colour
// for another.
struct Replacement {
    std::uint32_t From;
    std::uint32_t To;
};

void StretchCopy(TBitmap& target, const TRect64& dest, const TBitmap& sourceBitmap, const TRect64& src,
                 std::optional<Replacement> replace)
{
    if (target.Empty() || sourceBitmap.Empty())
        return;
    const AxisMap xs = MapAxis(dest.Left, dest.Right, src.Left, src.Right, target.Width(),
                               sourceBitmap.Width());
    if (xs.Empty())
        return;
    const AxisMap ys = MapAxis(dest.Top, dest.Bottom, src.Top, src.Bottom, target.Height(),
                               sourceBitmap.Height());
    if (ys.Empty())
        return;

    // A copy within one bitmap reads from a snapshot, so that overlapping areas copy cleanly.
    TBitmap snapshot;
    const TBitmap* source = &sourceBitmap;
    if (source == &target) {
        snapshot.Assign(&sourceBitmap);
        source = &snapshot;
    }

    const std::uint32_t* srcBits = source->Bits();
    const std::size_t srcStride = static_cast<std::size_t>(source->Width());
    // Every pixel of [xs.Begin, xs.End) x [ys.Begin, ys.End) is written below, so a copy that
    // covers the whole target need not have the target's old pixels produced first.
    const bool coversTarget = xs.Begin == 0 && xs.End == target.Width() && ys.Begin == 0 &&
                              ys.End == target.Height();
    // A target kept as one colour is not written out first either: it gets its colour around
    // the copy here, so each of its pixels is written once.
    const auto [dstBits, background] =
        coversTarget ? TBitmapPixels::TPixelsToDraw{TBitmapPixels::BitsForOverwrite(target), std::nullopt}
                     : TBitmapPixels::PixelsToDraw(target);
    const std::size_t dstStride = static_cast<std::size_t>(target.Width());
    if (background)
        FillAround(dstBits, target.Width(), target.Height(), xs, ys, *background);
    const std::size_t rowBytes = static_cast<std::size_t>(xs.Count()) * sizeof(std::uint32_t);

    if (xs.Mapping == AxisMap::Identity && ys.Mapping == AxisMap::Identity) {
        // The common unscaled copy: one run of pixels per row.
        const std::uint32_t* in = srcBits + (ys.Begin + ys.Offset) * static_cast<std::int64_t>(srcStride) +
                                  xs.Begin + xs.Offset;
        std::uint32_t* out = dstBits + static_cast<std::size_t>(ys.Begin) * dstStride + xs.Begin;
        const std::int32_t n = xs.Count();
        if (!replace) {
            for (std::int32_t y = ys.Begin; y < ys.End; ++y, in += srcStride, out += dstStride)
                CopyPixels(out, in, n);
            return;
        }
        const std::uint32_t from = replace->From, to = replace->To;
        if (n == 1) {
            // A column one pixel wide, as thin lines are drawn.
            for (std::int32_t y = ys.Begin; y < ys.End; ++y, in += srcStride, out += dstStride)
                *out = *in == from ? to : *in;
            return;
        }
        for (std::int32_t y = ys.Begin; y < ys.End; ++y, in += srcStride, out += dstStride)
            for (std::int32_t i = 0; i < n; ++i)
                out[i] = in[i] == from ? to : in[i];
        return;
    }

    // A destination row whose span holds several source rows: the AND of a span's pixels
    // does not depend on the order they are taken in, so the source rows are first ANDed
    // into one, column by column over the columns the row map reads, and that row is mapped.
    std::vector<std::uint32_t> combined;
    const std::int32_t firstColumn = xs.SourceFirst(), lastColumn = xs.SourceLast();
    std::int32_t previousFrom = -1, previousTo = -1;
    // The row map's plan, worked out once for all the rows.
    const auto sourceWidth = static_cast<std::int32_t>(srcStride);
    const TPairSpanPlan pairs = xs.Mapping == AxisMap::Span && xs.MaxSpan <= 2
                                    ? PlanPairSpans(xs.Lo.data(), xs.Hi.data(), xs.Count(), sourceWidth)
                                    : TPairSpanPlan{};
    for (std::int32_t y = ys.Begin; y < ys.End; ++y) {
        std::uint32_t* row = dstBits + static_cast<std::size_t>(y) * dstStride;
        const std::int32_t from = ys.SpanBegin(y);
        const std::int32_t to = ys.SpanEnd(y);
        if (from == previousFrom && to == previousTo) {
            // An enlarged row repeats the one above it.
            std::memcpy(row + xs.Begin, row - dstStride + xs.Begin, rowBytes);
            continue;
        }
        const std::uint32_t* source = srcBits + static_cast<std::size_t>(from) * srcStride;
        if (to - from > 1) {
            combined.resize(srcStride);
            std::uint32_t* c = combined.data();
            const auto columns = static_cast<std::size_t>(lastColumn - firstColumn);
            AndRowRun(c + firstColumn, source + firstColumn, srcStride, static_cast<std::size_t>(to - from), columns);
            source = c;
        }
        MapRow(row, source, xs, sourceWidth, pairs);
        if (replace)
            for (std::int32_t x = xs.Begin; x < xs.End; ++x)
                if (row[x] == replace->From)
                    row[x] = replace->To;
        previousFrom = from;
        previousTo = to;
    }
}

} // namespace

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src)
{
    CopyRect(TRect64(dest), source, TRect64(src));
}

void TCanvas::CopyRect(const TRect64& dest, const TCanvas& source, const TRect64& src)
{
    StretchCopy(FBitmap, dest, source.Bitmap(), src, std::nullopt);
    FBitmap.Changed();
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& source, const TRect& src, TColor color)
{
    const std::uint32_t from = static_cast<std::uint32_t>(color);
    // With a clear brush the matching pixels keep what the destination held; a copy and a
    // second pass would be needed, so copy into a scratch bitmap first.
    if (Brush.Style == bsClear) {
        TBitmap scratch;
        scratch.Assign(&FBitmap);
        StretchCopy(scratch, dest, source, src, std::nullopt);
        const std::size_t area = static_cast<std::size_t>(FBitmap.Width()) * FBitmap.Height();
        const std::uint32_t* in = scratch.Bits();
        std::uint32_t* out = FBitmap.Bits();
        for (std::size_t i = 0; i < area; ++i)
            if (in[i] != from)
                out[i] = in[i];
    } else {
        StretchCopy(FBitmap, dest, source, src, Replacement{from, ColorToRGB(Brush.Color)});
    }
    FBitmap.Changed();
}

void TCanvas::FillRect(const TRect& rect)
{
    const Clipped c = ClipTo(rect.Left, rect.Top, rect.Right, rect.Bottom, FBitmap);
    if (c.Empty() || Brush.Style == bsClear)
        return;
    if (const TBitmap* picture = BrushPicture()) {
        // The part over the brush's picture is a copy of it; the rest, to its right and
        // below it, is filled with the colour.
        const std::int32_t pw = picture->Width(), ph = picture->Height();
        const TRect over = Rect(c.Left, c.Top, std::min(c.Right, pw), std::min(c.Bottom, ph));
        if (over.Left < over.Right && over.Top < over.Bottom)
            StretchCopy(FBitmap, over, *picture, over, std::nullopt);
        const TBitmap* const kept = std::exchange(Brush.Bitmap, nullptr);
        if (c.Right > pw)
            FillRect(Rect(std::max(c.Left, pw), c.Top, c.Right, c.Bottom));
        if (c.Bottom > ph && c.Left < pw)
            FillRect(Rect(c.Left, std::max(c.Top, ph), std::min(c.Right, pw), c.Bottom));
        Brush.Bitmap = kept;
        FBitmap.Changed();
        return;
    }
    const std::uint32_t rgb = ColorToRGB(Brush.Color);
    if (c.Left == 0 && c.Top == 0 && c.Right == FBitmap.Width() && c.Bottom == FBitmap.Height()) {
        TBitmapPixels::FillAll(FBitmap, rgb);
    } else {
        for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
            std::uint32_t* row = FBitmap.ScanLine(y);
            std::fill(row + c.Left, row + c.Right, rgb);
        }
    }
    FBitmap.Changed();
}

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return;
    // The inside, when the rectangle has one, is a fill with the brush. Its edges lie strictly
    // between two 32-bit values, so they are 32-bit values themselves.
    if (left + 1 < right - 1 && top + 1 < bottom - 1)
        FillRect(Rect(static_cast<std::int32_t>(left + 1), static_cast<std::int32_t>(top + 1),
                      static_cast<std::int32_t>(right - 1), static_cast<std::int32_t>(bottom - 1)));

    // The outline runs clockwise from the top-left corner; a dashed pen's pattern continues
    // around the corners. Only pixels inside the bitmap are visited.
    const std::uint32_t ink = ColorToRGB(Pen.Color);
    const bool dashed = Pen.Style == psDash;
    const std::int64_t w = right - left - 1;   // steps along the top and bottom sides
    const std::int64_t h = bottom - top - 1;   // steps along the left and right sides
    auto plot = [&](std::int64_t x, std::int64_t y, std::int64_t along) {
        if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
            return;
        if (dashed && along % 24 >= 18)
            return;
        FBitmap.ScanLine(static_cast<std::int32_t>(y))[x] = ink;
    };
    // Visits positions t in [0, length) of a side whose pixel coordinate is start + sign * t,
    // restricted to t whose coordinate lies in [0, limit).
    auto side = [&](std::int64_t start, int sign, std::int64_t length, std::int64_t limit,
                    auto&& at) {
        std::int64_t t0, t1;
        if (sign > 0) {
            t0 = std::max<std::int64_t>(0, -start);
            t1 = std::min<std::int64_t>(length, limit - start);
        } else {
            t0 = std::max<std::int64_t>(0, start - limit + 1);
            t1 = std::min<std::int64_t>(length, start + 1);
        }
        for (std::int64_t t = t0; t < t1; ++t)
            at(t);
    };
    const std::int64_t W = FBitmap.Width(), H = FBitmap.Height();
    if (top >= 0 && top < H)  // top side, left to right
        side(left, +1, std::max<std::int64_t>(w, 1), W, [&](std::int64_t t) { plot(left + t, top, t); });
    if (right - 1 >= 0 && right - 1 < W)  // right side, top to bottom
        side(top, +1, std::max<std::int64_t>(h, 1), H, [&](std::int64_t t) { plot(right - 1, top + t, w + t); });
    if (bottom - 1 >= 0 && bottom - 1 < H)  // bottom side, right to left
        side(right - 1, -1, std::max<std::int64_t>(w, 1), W,
             [&](std::int64_t t) { plot(right - 1 - t, bottom - 1, w + h + t); });
    if (left >= 0 && left < W)  // left side, bottom to top
        side(bottom - 1, -1, std::max<std::int64_t>(h, 1), H,
             [&](std::int64_t t) { plot(left, bottom - 1 - t, 2 * w + h + t); });
    FBitmap.Changed();
}

TColor TCanvas::Pixels(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
        return clInvalid;
    return static_cast<TColor>(FBitmap.ScanLine(y)[x]);
}

void TCanvas::SetPixels(std::int32_t x, std::int32_t y, TColor color)
{
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
        return;
    FBitmap.ScanLine(y)[x] = ColorToRGB(color);
    FBitmap.Changed();
}

const TBitmap* TCanvas::BrushPicture() const
{
    const TBitmap* picture = Brush.Bitmap;
    return picture && !picture->Empty() ? picture : nullptr;
}

} // namespace trelvix
