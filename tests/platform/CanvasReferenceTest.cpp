// The canvas against a deliberately slow, per-pixel reading of its rules, on seeded random
// bitmaps and rectangles. A failing case names its seed; TRELVIX_CANVAS_SEED=<seed> reruns
// that case alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace trelvix {
namespace {

using Pixels = std::vector<std::uint32_t>;

struct Image {
    std::int32_t W = 0, H = 0;
    Pixels P;
};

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

void ReferenceCopy(Image& dst, const Image& srcIn, const TRect64& d, const TRect64& s,
                   std::optional<std::uint32_t> replaceColor, std::optional<std::uint32_t> brush)
{
    const Image src = srcIn;  // a snapshot, so that copies within one image read the old pixels
    for (std::int32_t y = 0; y < dst.H; ++y)
        for (std::int32_t x = 0; x < dst.W; ++x) {
            std::int64_t x0, x1, y0, y1;
            if (!ReferenceSpan(x, d.Left, d.Right, s.Left, s.Right, src.W, x0, x1) ||
                !ReferenceSpan(y, d.Top, d.Bottom, s.Top, s.Bottom, src.H, y0, y1))
                continue;
            std::uint32_t v = 0xFFFFFFFFu;
            for (std::int64_t sy = y0; sy < y1; ++sy)
                for (std::int64_t sx = x0; sx < x1; ++sx)
                    v &= src.P[static_cast<std::size_t>(sy * src.W + sx)];
            std::uint32_t& out = dst.P[static_cast<std::size_t>(y) * dst.W + x];
            if (replaceColor && v == *replaceColor) {
                if (brush)
                    out = *brush;
            } else {
                out = v;
            }
        }
}

void ReferenceFill(Image& dst, const TRect& r, std::uint32_t color)
{
    const std::int64_t l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
    const std::int64_t t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
    for (std::int32_t y = 0; y < dst.H; ++y)
        for (std::int32_t x = 0; x < dst.W; ++x)
            if (x >= l && x < rr && y >= t && y < b)
                dst.P[static_cast<std::size_t>(y) * dst.W + x] = color;
}

struct Case {
    std::mt19937 Rng;
    explicit Case(std::uint32_t seed) : Rng(seed) {}

    std::int32_t Int(std::int32_t lo, std::int32_t hi)
    {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(Rng);
    }

    // Mostly small coordinates around the bitmaps, sometimes far out or at the 32-bit limits.
    std::int32_t Coord()
    {
        switch (Int(0, 19)) {
        case 0: return INT32_MIN + Int(0, 3);
        case 1: return INT32_MAX - Int(0, 3);
        case 2: return Int(-2000000000, 2000000000);
        case 3: return Int(-1000, 1000);
        default: return Int(-12, 52);
        }
    }
    TRect RandomRect() { return TRect{Coord(), Coord(), Coord(), Coord()}; }

    Image RandomImage()
    {
        Image img;
        img.W = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.H = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.P.resize(static_cast<std::size_t>(img.W) * img.H);
        // Few distinct values, so that ANDs and colour matches happen often.
        for (auto& p : img.P)
            p = Int(0, 3) == 0 ? 0x00C0C0C0u : static_cast<std::uint32_t>(Int(0, 0xFFFFFF));
        return img;
    }
};

void Load(TBitmap& bitmap, const Image& img)
{
    bitmap.SetSize(img.W, img.H);
    for (std::int32_t y = 0; y < img.H; ++y)
        for (std::int32_t x = 0; x < img.W; ++x)
            bitmap.ScanLine(y)[x] = img.P[static_cast<std::size_t>(y) * img.W + x];
}

Pixels Read(const TBitmap& bitmap)
{
    Pixels p;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        p.insert(p.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return p;
}

enum class Op { Copy, Fill, Brush, Copy64 };
void PrintTo(Op op, std::ostream* os) { *os << static_cast<int>(op); }

// Runs one seeded case of `op`; returns an empty string or a description of the mismatch.
std::string RunCase(Op op, std::uint32_t seed)
{
    Case c(seed);
    Image dst = c.RandomImage();
    // Now and then a target that is one colour throughout, which the bitmap keeps as a colour
    // until its pixels are used.
    const bool uniform = c.Int(0, 4) == 0;
    const auto uniformColor = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
    if (uniform)
        std::fill(dst.P.begin(), dst.P.end(), uniformColor);
    const bool self = op != Op::Fill && c.Int(0, 9) == 0;
    Image src = self ? dst : c.RandomImage();
    // Scaled copies: pick a source rect of a different size now and then.
    TRect d = c.RandomRect();
    // Near the destination rect, so that scales close to 1 come up often.
    auto near = [&](std::int32_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} - c.Int(-5, 5), INT32_MIN, INT32_MAX));
    };
    TRect s = c.Int(0, 2) == 0 ? TRect{near(d.Left), near(d.Top), d.Right, d.Bottom} : c.RandomRect();
    if (c.Int(0, 3) == 0)  // small, nearby rectangles: most of the interesting geometry
        d = TRect{c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45)},
        s = TRect{c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45)};

    TBitmap target, source;
    Load(target, dst);
    if (uniform)
        target.FillAll(uniformColor);
    Load(source, src);
    const TBitmap& from = self ? target : source;
    const std::uint32_t brush = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
    target.Canvas().Brush.Color = static_cast<TColor>(brush);
    const bool clear = c.Int(0, 4) == 0;
    target.Canvas().Brush.Style = clear ? bsClear : bsSolid;

    // 64-bit rectangles: now and then an edge moved by a multiple of 2^32, beyond any TRect.
    auto widen = [&](std::int32_t v) -> std::int64_t {
        if (op != Op::Copy64 || c.Int(0, 2) != 0)
            return v;
        return std::int64_t{v} + std::int64_t{c.Int(-4, 4)} * (std::int64_t{1} << 32);
    };
    const TRect64 d64{widen(d.Left), widen(d.Top), widen(d.Right), widen(d.Bottom)};
    const TRect64 s64{widen(s.Left), widen(s.Top), widen(s.Right), widen(s.Bottom)};

    switch (op) {
    case Op::Copy:
        ReferenceCopy(dst, src, d, s, std::nullopt, std::nullopt);
        target.Canvas().CopyRect(d, from.Canvas(), s);
        break;
    case Op::Copy64:
        ReferenceCopy(dst, src, d64, s64, std::nullopt, std::nullopt);
        target.Canvas().CopyRect(d64, from.Canvas(), s64);
        break;
    case Op::Fill:
        if (!clear)
            ReferenceFill(dst, d, brush);
        target.Canvas().FillRect(d);
        break;
    case Op::Brush: {
        const std::uint32_t match = c.Int(0, 1) ? 0x00C0C0C0u : (src.P.empty() ? 0 : src.P[0]);
        ReferenceCopy(dst, src, d, s, match, clear ? std::nullopt : std::optional(brush));
        target.Canvas().BrushCopy(d, from, s, static_cast<TColor>(match));
        break;
    }
    }
    if (Read(target) == dst.P)
        return {};
    const TRect64 shownD = op == Op::Copy64 ? d64 : TRect64(d);
    const TRect64 shownS = op == Op::Copy64 ? s64 : TRect64(s);
    return "seed " + std::to_string(seed) + ": dst " + std::to_string(dst.W) + "x" +
           std::to_string(dst.H) + " rect (" + std::to_string(shownD.Left) + "," + std::to_string(shownD.Top) +
           "," + std::to_string(shownD.Right) + "," + std::to_string(shownD.Bottom) + ") src " +
           std::to_string(src.W) + "x" + std::to_string(src.H) + " rect (" + std::to_string(shownS.Left) +
           "," + std::to_string(shownS.Top) + "," + std::to_string(shownS.Right) + "," +
           std::to_string(shownS.Bottom) + ")" + (self ? " same bitmap" : "") +
           " (rerun alone with TRELVIX_CANVAS_SEED=" + std::to_string(seed) + ")";
}

class CanvasReference : public ::testing::TestWithParam<Op> {};

TEST_P(CanvasReference, AgreesOnSeededRandomCases)
{
    std::vector<std::uint32_t> seeds;
    if (const char* one = std::getenv("TRELVIX_CANVAS_SEED")) {
        seeds.push_back(static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10)));
    } else {
        for (std::uint32_t i = 0; i < 10000; ++i)
            seeds.push_back(static_cast<std::uint32_t>(GetParam()) * 1000003u + i);
    }
    int failures = 0;
    for (std::uint32_t seed : seeds) {
        const std::string mismatch = RunCase(GetParam(), seed);
        if (!mismatch.empty() && ++failures <= 5)
            ADD_FAILURE() << mismatch;
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, CanvasReference,
                         ::testing::Values(Op::Copy, Op::Fill, Op::Brush, Op::Copy64),
                         [](const auto& info) {
                             switch (info.param) {
                             case Op::Copy: return std::string("CopyRect");
                             case Op::Fill: return std::string("FillRect");
                             case Op::Copy64: return std::string("CopyRect64");
                             default: return std::string("BrushCopy");
                             }
                         });

} // namespace
} // namespace trelvix
