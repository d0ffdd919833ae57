// The filtered stretching copy (TCanvas::SmoothCopyRect): the same spans as CopyRect, each
// destination pixel the average of the source pixels its span covers instead of their AND.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace trelvix {
namespace {

// The sums of the three channels of some pixels; 64-bit, as a span can hold any number of
// pixels of a 32-bit-sized bitmap.
struct TChannelSums {
    std::uint64_t R = 0, G = 0, B = 0;

    void Add(std::uint32_t pixel)
    {
        R += (pixel >> 16) & 0xFF;
        G += (pixel >> 8) & 0xFF;
        B += pixel & 0xFF;
    }
    void Add(const TChannelSums& other)
    {
        R += other.R;
        G += other.G;
        B += other.B;
    }
    // The average of `count` pixels, each channel rounded to the nearest value (halves up).
    std::uint32_t Average(std::uint64_t count) const
    {
        const std::uint64_t half = count / 2;
        return static_cast<std::uint32_t>(((R + half) / count) << 16 | ((G + half) / count) << 8 |
                                          ((B + half) / count));
    }
};

// Whether a copy from rect `src` to rect `dest` gives some destination pixel a span of more
// than one source pixel on either axis (clipping to the source only shortens spans).
bool Shrinks(const TRect64& dest, const TRect64& src)
{
    const auto extent = [](std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; };
    return extent(src.Left, src.Right) > extent(dest.Left, dest.Right) ||
           extent(src.Top, src.Bottom) > extent(dest.Top, dest.Bottom);
}

// The filtered copy of rect `src` of `sourceBitmap` onto rect `dest` of `target`, raising no
// OnChange.
void SmoothStretch(TBitmap& target, const TRect64& dest, const TBitmap& sourceBitmap, const TRect64& src)
{
    if (!target.Empty() && !sourceBitmap.Empty()) {
        const AxisMap xs = MapAxis(dest.Left, dest.Right, src.Left, src.Right, target.Width(), sourceBitmap.Width());
        const AxisMap ys =
            MapAxis(dest.Top, dest.Bottom, src.Top, src.Bottom, target.Height(), sourceBitmap.Height());
        if (!xs.Empty() && !ys.Empty()) {
            // A copy within one bitmap reads from a snapshot, so that overlapping areas copy
            // cleanly.
            TBitmap snapshot;
            const TBitmap* from = &sourceBitmap;
            if (from == &target) {
                snapshot.Assign(&sourceBitmap);
                from = &snapshot;
            }
            const std::uint32_t* srcBits = from->Bits();
            const std::size_t srcStride = static_cast<std::size_t>(from->Width());
            std::uint32_t* dstBits = target.Bits();
            const std::size_t dstStride = static_cast<std::size_t>(target.Width());
            const std::int32_t firstColumn = xs.SourceFirst(), lastColumn = xs.SourceLast();
            // Per source column, the sums over the rows of a destination row's span.
            std::vector<TChannelSums> columns(static_cast<std::size_t>(lastColumn - firstColumn));
            for (std::int32_t y = ys.Begin; y < ys.End; ++y) {
                const std::int32_t top = ys.SpanBegin(y), bottom = ys.SpanEnd(y);
                std::fill(columns.begin(), columns.end(), TChannelSums{});
                for (std::int32_t k = top; k < bottom; ++k) {
                    const std::uint32_t* row = srcBits + static_cast<std::size_t>(k) * srcStride;
                    for (std::int32_t x = firstColumn; x < lastColumn; ++x)
                        columns[static_cast<std::size_t>(x - firstColumn)].Add(row[x]);
                }
                const std::uint64_t rows = static_cast<std::uint64_t>(bottom - top);
                std::uint32_t* out = dstBits + static_cast<std::size_t>(y) * dstStride;
                for (std::int32_t x = xs.Begin; x < xs.End; ++x) {
                    const std::int32_t left = xs.SpanBegin(x), right = xs.SpanEnd(x);
                    TChannelSums sum;
                    for (std::int32_t k = left; k < right; ++k)
                        sum.Add(columns[static_cast<std::size_t>(k - firstColumn)]);
                    out[x] = sum.Average(rows * static_cast<std::uint64_t>(right - left));
                }
            }
        }
    }
}

// Each line i as its own filtered copy of one column (or row) at first + i.
void SmoothStretchLines(TBitmap& target, const TBitmap& source, std::int64_t first,
                        const std::vector<TLineCopy>& lines, bool columns)
{
    // Every line reads and writes its own column (row) only, so a copy within one bitmap
    // needs no snapshot.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t at = first + static_cast<std::int64_t>(i);
        const TLineCopy& l = lines[i];
        if (columns)
            SmoothStretch(target, TRect64(at, l.Dst1, at + 1, l.Dst2), source, TRect64(at, l.Src1, at + 1, l.Src2));
        else
            SmoothStretch(target, TRect64(l.Dst1, at, l.Dst2, at + 1), source, TRect64(l.Src1, at, l.Src2, at + 1));
    }
}

} // namespace

void TCanvas::SmoothCopyRect(const TRect64& dest, const TCanvas& source, const TRect64& src)
{
    if (!Shrinks(dest, src)) {
        // Every span holds one pixel, whose average is itself, as is its AND.
        CopyRect(dest, source, src);
        return;
    }
    SmoothStretch(FBitmap, dest, source.Bitmap(), src);
    FBitmap.Changed();
}

void TCanvas::SmoothStretchColumns(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines)
{
    SmoothStretchLines(FBitmap, source.Bitmap(), first, lines, true);
    FBitmap.Changed();
}

void TCanvas::SmoothStretchRows(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines)
{
    SmoothStretchLines(FBitmap, source.Bitmap(), first, lines, false);
    FBitmap.Changed();
}

} // namespace trelvix
