// The filtered stretching copy (TCanvas::SmoothCopyRect): the same spans as CopyRect, each
// destination pixel the average of the source pixels its span covers instead of their AND.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/SmoothStretch.h"
#include "platform/graphics/VectorCode.h"

namespace trelvix {
namespace smooth {
namespace {

// The 16-bit average of `count` pixels (Average16). With 2^Shift < count <= 2^(Shift+1)
// (Shift 0 for a count of 1), K = 16 + Shift and nmax = 255 * count + count / 2, the largest
// sum + count / 2, one of two multipliers gives every average exactly:
// - M = ceil(2^K / count) < 2^16 with M * count = 2^K + e: n * M / 2^K = n / count +
//   n * e / (count * 2^K), exact while n * e < 2^K (as for TAverager); Add = count / 2.
// - M = floor(2^K / count) (at most 2^16 - 1) with M * count = 2^K - e: (n + 1) * M / 2^K =
//   (n + 1) / count - (n + 1) * e / (count * 2^K). With n = q * count + r, that is q +
//   (r + 1) / count less an amount below (r + 1) / count and above 0 while (n + 1) * e <= 2^K
//   and e > 0: its floor is q. Add = count / 2 + 1.
// The rule finds one for every count up to 256, which the tests check sum by sum.
TAverage16 MakeAverage16(std::uint32_t count)
{
    const std::uint32_t shift = count <= 2 ? 0 : static_cast<std::uint32_t>(std::bit_width(count - 1)) - 1;
    const std::uint64_t k = std::uint64_t{1} << (16 + shift);
    const std::uint64_t largest = 255 * std::uint64_t{count} + count / 2;
    const std::uint64_t up = (k + count - 1) / count;
    if (up <= 0xFFFF && largest * (up * count - k) < k)
        return {static_cast<std::uint16_t>(count / 2), static_cast<std::uint16_t>(up),
                static_cast<std::uint16_t>(shift)};
    const std::uint64_t down = std::min<std::uint64_t>(k / count, 0xFFFF);
    const std::uint64_t e = k - down * count;
    if (e > 0 && (largest + 1) * e <= k && largest + 1 <= 0xFFFF)
        return {static_cast<std::uint16_t>(count / 2 + 1), static_cast<std::uint16_t>(down),
                static_cast<std::uint16_t>(shift)};
    return {};  // no count up to 256 comes here
}

} // namespace

TAverage16 Average16(std::uint32_t count)
{
    static const auto table = [] {
        std::array<TAverage16, MaxCount16 + 1> averages{};
        for (std::uint32_t count = 1; count <= MaxCount16; ++count)
            averages[count] = MakeAverage16(count);
        return averages;
    }();
    return table[count];
}

} // namespace smooth

namespace {

using smooth::TAveragers;
using smooth::TChannelSums;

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
            // A target kept as one colour is not written out first: every pixel is written
            // once, the colour around the destination.
            const auto [dstBits, background] = TBitmapPixels::PixelsToDraw(target);
            const std::size_t dstStride = static_cast<std::size_t>(target.Width());
            if (background)
                FillAround(dstBits, target.Width(), target.Height(), xs, ys, *background);
            if (VectorCodeRuns() && smooth::SmoothStretchVector({srcBits, srcStride, dstBits, dstStride, xs, ys}))
                return;
            const std::int32_t firstColumn = xs.SourceFirst(), lastColumn = xs.SourceLast();
            // Per source column, the sums over the rows of a destination row's span.
            std::vector<TChannelSums> columns(static_cast<std::size_t>(lastColumn - firstColumn));
            TAveragers averagers;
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
                    out[x] = sum.Average(averagers.For(rows * static_cast<std::uint64_t>(right - left)));
                }
            }
        }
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

} // namespace trelvix
