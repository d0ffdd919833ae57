// The canvas against a deliberately slow, per-pixel reading of its rules
// (tests/support/CanvasReference.h), on seeded random bitmaps and rectangles. A failing case
// names its seed; TRELVIX_CANVAS_SEED=<seed> reruns that case alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/support/CanvasReference.h"

namespace trelvix {
namespace {

using test::TReferenceImage;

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

    TReferenceImage RandomImage()
    {
        TReferenceImage img;
        img.W = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.H = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.P.resize(static_cast<std::size_t>(img.W) * img.H);
        // Few distinct values, so that ANDs and colour matches happen often.
        for (auto& p : img.P)
            p = Int(0, 3) == 0 ? 0x00C0C0C0u : static_cast<std::uint32_t>(Int(0, 0xFFFFFF));
        return img;
    }
};

enum class Op { Copy, Fill, Brush, Copy64, Rectangle };
void PrintTo(Op op, std::ostream* os) { *os << static_cast<int>(op); }

// Runs one seeded case of `op`; returns an empty string or a description of the mismatch.
std::string RunCase(Op op, std::uint32_t seed)
{
    Case c(seed);
    TReferenceImage dst = c.RandomImage();
    // Now and then a target that is one colour throughout, which the bitmap keeps as a colour
    // until its pixels are used.
    const bool uniform = c.Int(0, 4) == 0;
    const auto uniformColor = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
    if (uniform)
        std::fill(dst.P.begin(), dst.P.end(), uniformColor);
    const bool self = (op == Op::Copy || op == Op::Brush) && c.Int(0, 9) == 0;
    TReferenceImage src = self ? dst : c.RandomImage();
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
    test::LoadImage(target, dst);
    if (uniform)
        target.FillAll(uniformColor);
    test::LoadImage(source, src);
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
        test::ReferenceCopy(dst, src, d, s);
        target.Canvas().CopyRect(d, from.Canvas(), s);
        break;
    case Op::Copy64:
        test::ReferenceCopy(dst, src, d64, s64);
        target.Canvas().CopyRect(d64, from.Canvas(), s64);
        break;
    case Op::Fill:
        if (!clear)
            test::ReferenceFill(dst, d, brush);
        target.Canvas().FillRect(d);
        break;
    case Op::Brush: {
        const std::uint32_t match = c.Int(0, 1) ? 0x00C0C0C0u : (src.P.empty() ? 0 : src.P[0]);
        test::ReferenceCopy(dst, src, d, s, match, clear ? std::nullopt : std::optional(brush));
        target.Canvas().BrushCopy(d, from, s, static_cast<TColor>(match));
        break;
    }
    case Op::Rectangle: {
        const auto pen = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
        const bool dashed = c.Int(0, 1) == 0;
        test::ReferenceRectangle(dst, d.Left, d.Top, d.Right, d.Bottom, pen, dashed,
                                 clear ? std::nullopt : std::optional(brush));
        target.Canvas().Pen.Color = static_cast<TColor>(pen);
        target.Canvas().Pen.Style = dashed ? psDash : psSolid;
        target.Canvas().Rectangle(d.Left, d.Top, d.Right, d.Bottom);
        break;
    }
    }
    if (test::ImageOf(target).P == dst.P)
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
                         ::testing::Values(Op::Copy, Op::Fill, Op::Brush, Op::Copy64, Op::Rectangle),
                         [](const auto& info) {
                             switch (info.param) {
                             case Op::Copy: return std::string("CopyRect");
                             case Op::Fill: return std::string("FillRect");
                             case Op::Brush: return std::string("BrushCopy");
                             case Op::Copy64: return std::string("CopyRect64");
                             default: return std::string("Rectangle");
                             }
                         });

} // namespace
} // namespace trelvix
