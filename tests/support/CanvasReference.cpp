#include "tests/support/CanvasReference.h"

#include <algorithm>

namespace trelvix::test {
namespace {

// The source span of destination index i on one axis, intersected with [0, size).
// Returns false when the destination index lies outside the destination rectangle or its span
// lies wholly outside the source.
bool ReferenceSpan(std::int64_t dstCoord, std::int64_t d1, std::int64_t d2, std::int64_t s1,
                   std::int64_t s2, std::int32_t size, std::int64_t& from, std::int64_t& to)
{
    using Wide = __int128;
    const Wide d0 = std::min(d1, d2), d = Wide(std::max(d1, d2)) - d0;
    const Wide s0 = std::min(s1, s2), s = Wide(std::max(s1, s2)) - s0;
    if (d == 0 || s == 0 || dstCoord < d0 || dstCoord >= d0 + d)
        return false;
    const Wide i = dstCoord - d0;
    const Wide a = i * s / d;
    Wide b = (i + 1) * s / d;
    if (b < a + 1)
        b = a + 1;
    const bool mirrored = (d2 < d1) != (s2 < s1);
    Wide lo = mirrored ? s0 + s - b : s0 + a;
    Wide hi = mirrored ? s0 + s - a : s0 + b;
    if (lo < 0) lo = 0;
    if (hi > size) hi = size;
    from = static_cast<std::int64_t>(lo);
    to = static_cast<std::int64_t>(hi);
    return from < to;
}

// The pixels of `dst` that the rectangle can touch: every other pixel stays as it is.
struct TRange {
    std::int32_t X0, Y0, X1, Y1;
};

TRange Within(const TReferenceImage& dst, const TRect64& d)
{
    auto clip = [](std::int64_t a, std::int64_t b, std::int32_t size, std::int32_t& lo, std::int32_t& hi) {
        lo = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::min(a, b), 0, size));
        hi = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::max(a, b), 0, size));
    };
    TRange r;
    clip(d.Left, d.Right, dst.W, r.X0, r.X1);
    clip(d.Top, d.Bottom, dst.H, r.Y0, r.Y1);
    return r;
}

} // namespace

void ReferenceCopy(TReferenceImage& dst, const TReferenceImage& srcIn, const TRect64& d, const TRect64& s,
                   std::optional<std::uint32_t> replaceColor, std::optional<std::uint32_t> brush)
{
    const TReferenceImage src = srcIn;  // a snapshot, so that copies within one image read the old pixels
    const TRange r = Within(dst, d);
    for (std::int32_t y = r.Y0; y < r.Y1; ++y)
        for (std::int32_t x = r.X0; x < r.X1; ++x) {
            std::int64_t x0, x1, y0, y1;
            if (!ReferenceSpan(x, d.Left, d.Right, s.Left, s.Right, src.W, x0, x1) ||
                !ReferenceSpan(y, d.Top, d.Bottom, s.Top, s.Bottom, src.H, y0, y1))
                continue;
            std::uint32_t v = 0xFFFFFFFFu;
            for (std::int64_t sy = y0; sy < y1; ++sy)
                for (std::int64_t sx = x0; sx < x1; ++sx)
                    v &= src.P[static_cast<std::size_t>(sy * src.W + sx)];
            std::uint32_t& out = dst.At(x, y);
            if (replaceColor && v == *replaceColor) {
                if (brush)
                    out = *brush;
            } else {
                out = v;
            }
        }
}

void ReferenceSmoothCopy(TReferenceImage& dst, const TReferenceImage& srcIn, const TRect64& d, const TRect64& s)
{
    const TReferenceImage src = srcIn;
    const TRange r = Within(dst, d);
    for (std::int32_t y = r.Y0; y < r.Y1; ++y)
        for (std::int32_t x = r.X0; x < r.X1; ++x) {
            std::int64_t x0, x1, y0, y1;
            if (!ReferenceSpan(x, d.Left, d.Right, s.Left, s.Right, src.W, x0, x1) ||
                !ReferenceSpan(y, d.Top, d.Bottom, s.Top, s.Bottom, src.H, y0, y1))
                continue;
            std::uint64_t sum[3] = {0, 0, 0};
            for (std::int64_t sy = y0; sy < y1; ++sy)
                for (std::int64_t sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (src.P[static_cast<std::size_t>(sy * src.W + sx)] >> (16 - 8 * c)) & 0xFF;
            const auto count = static_cast<std::uint64_t>((x1 - x0) * (y1 - y0));
            std::uint32_t v = 0;
            for (int c = 0; c < 3; ++c)
                v |= static_cast<std::uint32_t>((sum[c] + count / 2) / count) << (16 - 8 * c);
            dst.At(x, y) = v;
        }
}

void ReferenceFill(TReferenceImage& dst, const TRect64& d, std::uint32_t color, const TReferenceImage* picture)
{
    const TRange r = Within(dst, d);
    for (std::int32_t y = r.Y0; y < r.Y1; ++y)
        for (std::int32_t x = r.X0; x < r.X1; ++x)
            dst.At(x, y) = picture && x < picture->W && y < picture->H ? picture->At(x, y) : color;
}

void ReferenceRectangle(TReferenceImage& dst, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint32_t pen, bool dashed, std::optional<std::uint32_t> brush)
{
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return;
    // Steps along the top and bottom sides, and along the left and right ones; a side of a
    // rectangle one pixel wide (or high) still takes one step.
    const std::int64_t w = right - left - 1, h = bottom - top - 1;
    const std::int64_t across = std::max<std::int64_t>(w, 1), down = std::max<std::int64_t>(h, 1);
    auto drawn = [&](std::int64_t along) { return !dashed || along % 24 < 18; };
    for (std::int32_t y = 0; y < dst.H; ++y)
        for (std::int32_t x = 0; x < dst.W; ++x) {
            if (brush && x > left && x < right - 1 && y > top && y < bottom - 1)
                dst.At(x, y) = *brush;
            // Where on the outline (x, y) lies, counted clockwise from the top-left corner:
            // the top side left to right, the right side down, the bottom side right to left,
            // the left side up. A pixel where sides meet is drawn if either side draws it.
            bool outline = false;
            if (y == top && x - left >= 0 && x - left < across)
                outline = outline || drawn(x - left);
            if (x == right - 1 && y - top >= 0 && y - top < down)
                outline = outline || drawn(w + (y - top));
            if (y == bottom - 1 && right - 1 - x >= 0 && right - 1 - x < across)
                outline = outline || drawn(w + h + (right - 1 - x));
            if (x == left && bottom - 1 - y >= 0 && bottom - 1 - y < down)
                outline = outline || drawn(2 * w + h + (bottom - 1 - y));
            if (outline)
                dst.At(x, y) = pen;
        }
}

void ReferenceResize(TReferenceImage& image, std::int32_t w, std::int32_t h, std::uint32_t fill)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    TReferenceImage resized{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, fill)};
    for (std::int32_t y = 0; y < std::min(h, image.H); ++y)
        for (std::int32_t x = 0; x < std::min(w, image.W); ++x)
            resized.At(x, y) = image.At(x, y);
    image = std::move(resized);
}

TReferenceImage ImageOf(const TBitmap& bitmap)
{
    TReferenceImage image{bitmap.Width(), bitmap.Height(), {}};
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        image.P.insert(image.P.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return image;
}

void LoadImage(TBitmap& bitmap, const TReferenceImage& image)
{
    bitmap.SetSize(image.W, image.H);
    for (std::int32_t y = 0; y < image.H; ++y)
        for (std::int32_t x = 0; x < image.W; ++x)
            bitmap.ScanLine(y)[x] = image.At(x, y);
}

} // namespace trelvix::test
