#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "component/effects/Spiral.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

// The walk step by step, exactly as the spiral is defined, as a reference.
TSpiralRegion WalkStepByStep(std::int64_t n, std::int64_t D)
{
    const std::int64_t c0 = D / 2;
    std::int64_t x = c0, y = c0, dx = 1, dy = 0;
    std::int64_t XL = c0 - 1, XR = c0 + 1, YT = c0 - 1, YB = c0 + 1;
    for (std::int64_t k = 1; k <= n; ++k) {
        x += dx;
        y += dy;
        if (k == n)
            break;
        if (x >= XR) { ++XR; dx = 0; dy = 1; }
        else if (x <= XL) { --XL; dx = 0; dy = -1; }
        if (y >= YB) { ++YB; dx = -1; dy = 0; }
        else if (y <= YT) { --YT; dx = 1; dy = 0; }
    }
    TSpiralRegion r;
    if (dx == 1) {
        r.A = {XL + 1, YT + 2, XR - 1, YB - 1};
        r.S = {XL + 1, YT + 1, x, YT + 1};
    } else if (dy == 1) {
        r.A = {XL + 1, YT + 1, XR - 2, YB - 1};
        r.S = {XR - 1, YT + 1, XR - 1, y};
    } else if (dx == -1) {
        r.A = {XL + 1, YT + 1, XR - 1, YB - 2};
        r.S = {x, YB - 1, XR - 1, YB - 1};
    } else {
        r.A = {XL + 2, YT + 1, XR - 1, YB - 1};
        r.S = {XL + 1, y, XL + 1, YB - 1};
    }
    r.Count = (r.A.R - r.A.L + 1) * (r.A.B - r.A.T + 1) < n ? 2 : 1;
    return r;
}

TEST(SpiralRects, MatchesTheStepByStepWalk)
{
    for (std::int64_t D : {1, 2, 3, 10, 11})
        for (std::int64_t n = -2; n <= 3000; ++n) {
            const TSpiralRegion want = WalkStepByStep(n, D), got = SpiralRects(n, D);
            SCOPED_TRACE("D " + std::to_string(D) + " n " + std::to_string(n));
            ASSERT_EQ(got.Count, want.Count);
            ASSERT_EQ(std::tie(got.A.L, got.A.T, got.A.R, got.A.B), std::tie(want.A.L, want.A.T, want.A.R, want.A.B));
            if (want.Count == 2) {
                ASSERT_EQ(std::tie(got.S.L, got.S.T, got.S.R, got.S.B), std::tie(want.S.L, want.S.T, want.S.R, want.S.B));
            }
        }
}

// However far the spiral has gone, the answer comes at once and without overflow.
TEST(SpiralRects, FarWalksAreComputedDirectly)
{
    const std::int64_t D = INT32_MAX;
    const TSpiralRegion r = SpiralRects(D * D, D);
    EXPECT_EQ(r.Count, 2);
    EXPECT_LE(r.A.L, D / 2);
    EXPECT_GE(r.A.R, D / 2);
    // The walk over a whole odd tile, less one step, covers exactly that tile.
    const TSpiralRegion tile = SpiralRects(11 * 11 - 1, 11);
    EXPECT_EQ(std::tie(tile.A.L, tile.A.T, tile.A.R, tile.A.B), std::make_tuple(0, 1, 10, 10));
    EXPECT_EQ(std::tie(tile.S.L, tile.S.T, tile.S.R, tile.S.B), std::make_tuple(0, 0, 10, 0));
}

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;
using test::PixelsOf;

const std::unique_ptr<TBitmap> Nine = PictureFromText({"abc", "def", "ghi"});

TFrameSetup Spiral(std::int32_t w, std::int32_t h, std::int32_t delta, bool reverse = false)
{
    return test::FrameSetup(aoSpiral, w, h, amLeft, reverse, delta);
}

// One 3 x 3 tile: the spiral starts at e, goes right to f, down to i, left through h and g,
// up through d and a, right through b and c. At P = 0 and 1 the block of finished rings is
// still "upside down" and shows e and the cell below it, h.
TEST(Spiral, HandWorkedFrames)
{
    struct Case {
        const char* name;
        TFrameSetup setup;
        std::int32_t progress;
        Rows expected;
        bool finished;
        std::int32_t after;
    } cases[] = {
        {"P = -1 is drawn as P = 0", Spiral(3, 3, 3), -1, {"...", ".e.", ".h."}, false, 0},
        {"P = 0", Spiral(3, 3, 3), 0, {"...", ".e.", ".h."}, false, 0},
        {"P = 1", Spiral(3, 3, 3), 1, {"...", ".ef", ".h."}, false, 1},
        {"P = 2", Spiral(3, 3, 3), 2, {"...", ".ef", "..i"}, false, 2},
        {"P = 3", Spiral(3, 3, 3), 3, {"...", ".ef", ".hi"}, false, 3},
        {"P = 5", Spiral(3, 3, 3), 5, {"...", "def", "ghi"}, false, 5},
        {"P = 7", Spiral(3, 3, 3), 7, {"ab.", "def", "ghi"}, false, 7},
        {"P = 8: the whole tile", Spiral(3, 3, 3), 8, {"abc", "def", "ghi"}, false, 8},
        {"P = 9: the end, one cell beyond", Spiral(3, 3, 3), 9, {"abc", "def", "ghi"}, true, 9},
        {"P past the end", Spiral(3, 3, 3), 1000, {"abc", "def", "ghi"}, true, 9},
        {"reverse P = -1: everything", Spiral(3, 3, 3, true), -1, {"abc", "def", "ghi"}, false, 0},
        {"reverse P = 2", Spiral(3, 3, 3, true), 2, {"ab.", "def", "ghi"}, false, 2},
        {"reverse P = 8", Spiral(3, 3, 3, true), 8, {"...", ".ef", ".h."}, false, 8},
        {"reverse P = 9: the background", Spiral(3, 3, 3, true), 9, {"...", "...", "..."}, true, 9},
        {"D = 1: P = 0 is the whole picture", Spiral(3, 3, 1), 0, {"abc", "def", "ghi"}, false, 0},
        {"D = 1: P = 1 ends", Spiral(3, 3, 1), 1, {"abc", "def", "ghi"}, true, 1},
        {"D = 1 reverse: P = 0", Spiral(3, 3, 1, true), 0, {"abc", "def", "ghi"}, false, 0},
        {"D = 1 reverse: P = 1 ends on the background", Spiral(3, 3, 1, true), 1, {"...", "...", "..."}, true, 1},
        {"D = 0 draws as D = 1", Spiral(3, 3, 0), 1, {"abc", "def", "ghi"}, true, 1},
        {"a negative D draws as D = 1", Spiral(3, 3, -7), 0, {"abc", "def", "ghi"}, false, 0},
        {"the frame takes the picture's size: a larger control", Spiral(5, 4, 3), 8,
         {"abc..", "def..", "ghi..", "....."}, false, 8},
        {"a smaller control", Spiral(2, 2, 3), 5, {"..", "de"}, false, 5},
        {"two tiles each way", Spiral(3, 3, 2), 0, {"...", ".e.", ".h."}, false, 0},
        {"a walk that starts beyond the picture", Spiral(3, 3, 7), 3, {"...", "...", "..."}, false, 3},
        {"an end beyond the 32-bit range is never reached", Spiral(3, 3, 46341), INT32_MAX,
         {"abc", "def", "ghi"}, false, INT32_MAX},
        {"an end whose 32-bit product would be 0", Spiral(3, 3, 65536), 0, {"...", "...", "..."}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TFrameResult r = RenderFrame(*Nine, c.setup, c.progress);
        EXPECT_EQ(r.Text(), c.expected);
        EXPECT_EQ(r.Finished, c.finished);
        EXPECT_EQ(r.Progress, c.after);
    }
}

// With Reverse the spiral winds back: the frame at P is the forward frame at E - P, except at
// the end, which is the plain background.
TEST(Spiral, ReverseIsForwardBackwards)
{
    const auto picture = test::DistinctPicture(17, 11);
    for (std::int32_t D : {2, 3, 4, 5})
        for (std::int32_t w : {17, 9, 25}) {
            const std::int32_t E = D * D;
            for (std::int32_t P = 0; P <= E; ++P) {
                const test::TFrameResult reverse = RenderFrame(*picture, Spiral(w, 11, D, true), P);
                const test::TFrameResult forward = RenderFrame(*picture, Spiral(w, 11, D), E - P);
                SCOPED_TRACE("D " + std::to_string(D) + " width " + std::to_string(w) + " P " + std::to_string(P));
                EXPECT_EQ(reverse.Finished, P == E);
                if (P < E) {
                    EXPECT_EQ(PixelsOf(*reverse.Surface), PixelsOf(*forward.Surface));
                } else {
                    EXPECT_EQ(PixelsOf(*reverse.Surface),
                              std::vector<std::uint32_t>(static_cast<std::size_t>(w) * 11, test::Ink('.')));
                }
            }
        }
}

// An even D = 10 shifts every tile's region one pixel right and down: row 0 is never shown,
// column 0 only at rows 10, 20, ... on the very last step. An odd D = 5 shows the whole picture
// after 24 steps.
TEST(Spiral, FinalFramesOfEvenAndOddTiles)
{
    const auto picture = test::DistinctPicture(30, 25);
    const auto pictureAt = [&](std::int32_t x, std::int32_t y) { return picture->ScanLine(y)[x]; };
    const std::uint32_t background = test::Ink('.');
    for (std::int32_t P : {99, 100}) {
        const test::TFrameResult r = RenderFrame(*picture, Spiral(30, 25, 10), P);
        EXPECT_EQ(r.Finished, P == 100);
        for (std::int32_t y = 0; y < 25; ++y)
            for (std::int32_t x = 0; x < 30; ++x) {
                const bool shown = y > 0 && (x > 0 || (P == 100 && y % 10 == 0));
                ASSERT_EQ(r.At(x, y), shown ? pictureAt(x, y) : background) << P << ": " << x << "," << y;
            }
    }
    const auto small = test::DistinctPicture(10, 10);
    EXPECT_EQ(PixelsOf(*RenderFrame(*small, Spiral(10, 10, 5), 24).Surface), PixelsOf(*small));
    EXPECT_NE(PixelsOf(*RenderFrame(*small, Spiral(10, 10, 5), 23).Surface), PixelsOf(*small));
}

// The demonstration program's preset: Delta 10, Steps 1: P runs -1 (drawn as 0), 1, 2, ...,
// and the paint at 100 ends.
TEST(Spiral, DemonstrationPreset)
{
    const auto picture = test::DemoLikePicture(446, 75);
    std::int32_t progress = -1, paints = 0;
    for (;; ++paints) {
        const test::TFrameResult r = RenderFrame(*picture, Spiral(446, 75, 10), progress);
        if (r.Finished)
            break;
        progress = r.Progress + 1;
    }
    EXPECT_EQ(progress, 100);
    EXPECT_EQ(paints, 100);
}

} // namespace
} // namespace trelvix

namespace trelvix {
namespace {

// The root is exact for every n, near the top of the 64-bit range too, where a root rounded
// to a floating-point value can land on the next integer: k^2 - 1, k^2 and k^2 + 1 give k, k
// and k + 1, up to the last square below 2^63.
TEST(SpiralRects, CeilSqrtIsExactUpTo2To63)
{
    constexpr std::int64_t LastRoot = 3037000499;  // LastRoot^2 < 2^63 <= (LastRoot + 1)^2
    std::vector<std::int64_t> roots = {2, 3, 4, 1000, 65535, 65536, 2147483647, 2147483648};
    for (std::int64_t k = LastRoot - 1000; k <= LastRoot; ++k)
        roots.push_back(k);
    for (std::int64_t k = 1518500249 - 100; k <= 1518500249 + 100; ++k)  // around 2^62
        roots.push_back(k);
    for (const std::int64_t k : roots) {
        EXPECT_EQ(CeilSqrt(k * k - 1), k) << k;
        EXPECT_EQ(CeilSqrt(k * k), k) << k;
        EXPECT_EQ(CeilSqrt(k * k + 1), k + 1) << k;
    }
    EXPECT_EQ(CeilSqrt(1), 1);
    EXPECT_EQ(CeilSqrt(0), 1);
    EXPECT_EQ(CeilSqrt(INT64_MAX), LastRoot + 1);
}

} // namespace
} // namespace trelvix
