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

} // namespace

void TCanvas::SmoothCopyRect(const TRect64& dest, const TCanvas& source, const TRect64& src)
{
    TBitmap& target = FBitmap;
    const TBitmap& sourceBitmap = source.Bitmap();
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
    target.Changed();
}

} // namespace trelvix
