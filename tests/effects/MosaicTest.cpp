#include <gtest/gtest.h>

#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;

TFrameSetup MosaicSetup(std::int32_t width, std::int32_t height, std::int32_t delta, bool reverse)
{
    return test::FrameSetup(aoMosaic, width, height, amLeft, reverse, delta);
}

// Four 2 x 2 blocks whose characters AND to one of them: p & q & r & s = 'p', x & y & z = 'x',
// A & C = 'A', E & G = 'E'; all sixteen AND to '@'.
const Rows Blocks = {"pqxy", "rszx", "ACEG", "CAGE"};

TEST(Mosaic, Frames)
{
    struct Case {
        const char* Name;
        std::int32_t Width, Height, Delta;
        bool Reverse;
        std::int32_t Progress;
        Rows Expected;
        std::int32_t ProgressAfter;
        bool Finished;
    };
    const Case cases[] = {
        // Forward the blocks halve until the picture is sharp.
        {"forward, before the first tick", 4, 4, 2, false, -1, {"....", "....", "....", "...."}, -1, false},
        {"forward, start", 4, 4, 2, false, 0, {"@@@@", "@@@@", "@@@@", "@@@@"}, 0, false},
        {"forward, middle", 4, 4, 2, false, 1, {"ppxx", "ppxx", "AAEE", "AAEE"}, 1, false},
        {"forward, end", 4, 4, 2, false, 2, {"pqxy", "rszx", "ACEG", "CAGE"}, 2, true},
        {"forward, past the end", 4, 4, 2, false, INT32_MAX, {"pqxy", "rszx", "ACEG", "CAGE"}, 2, true},
        // Reverse the blocks double from the sharp picture; before the first tick the level
        // is -1, which halves 31 times.
        {"reverse, before the first tick", 4, 4, 2, true, -1, {"....", "....", "....", "...."}, -1, false},
        {"reverse, start", 4, 4, 2, true, 0, {"pqxy", "rszx", "ACEG", "CAGE"}, 0, false},
        {"reverse, middle", 4, 4, 2, true, 1, {"ppxx", "ppxx", "AAEE", "AAEE"}, 1, false},
        {"reverse, end", 4, 4, 2, true, 2, {"@@@@", "@@@@", "@@@@", "@@@@"}, 2, true},
        {"reverse, past the end", 4, 4, 2, true, 5, {"@@@@", "@@@@", "@@@@", "@@@@"}, 2, true},
        // A level that leaves fewer than one pixel on either side draws nothing.
        {"forward, level too deep for the height", 4, 1, 1, false, 0, {"...."}, 0, false},
        // Only the top-left part of a larger picture takes part.
        {"larger picture, start", 2, 2, 1, false, 0, {"pp", "pp"}, 0, false},
        {"larger picture, end", 2, 2, 1, false, 1, {"pq", "rs"}, 1, true},
        // Only the low five bits of the level count: with Delta 33 the levels run 33 (as 1),
        // 32 (as 0, sharp), 31 (nothing drawn), ..., 0.
        {"level 33", 4, 4, 33, false, 0, {"ppxx", "ppxx", "AAEE", "AAEE"}, 0, false},
        {"level 32", 4, 4, 33, false, 1, {"pqxy", "rszx", "ACEG", "CAGE"}, 1, false},
        {"level 31", 4, 4, 33, false, 2, {"....", "....", "....", "...."}, 2, false},
        {"level 1", 4, 4, 33, false, 32, {"ppxx", "ppxx", "AAEE", "AAEE"}, 32, false},
        {"level 0", 4, 4, 33, false, 33, {"pqxy", "rszx", "ACEG", "CAGE"}, 33, true},
        // A Delta below 1 is drawn with as it is: the end comes at once.
        {"Delta 0, before the first tick", 4, 4, 0, false, -1, {"ppxx", "ppxx", "AAEE", "AAEE"}, -1, false},
        {"Delta 0", 4, 4, 0, false, 0, {"pqxy", "rszx", "ACEG", "CAGE"}, 0, true},
        {"Delta -3", 4, 4, -3, false, -1, {"pqxy", "rszx", "ACEG", "CAGE"}, -3, true},
        {"Delta -3, reverse", 4, 4, -3, true, -1, {"....", "....", "....", "...."}, -3, true},
        {"Delta near the limit, far before the start", 4, 4, INT32_MAX, false, INT32_MIN,
         {"....", "....", "....", "...."}, INT32_MIN, false},
    };
    auto picture = PictureFromText(Blocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::TFrameResult r =
            RenderFrame(*picture, MosaicSetup(c.Width, c.Height, c.Delta, c.Reverse), c.Progress);
        EXPECT_EQ(r.Text(), c.Expected);
        EXPECT_EQ(r.Progress, c.ProgressAfter);
        EXPECT_EQ(r.Finished, c.Finished);
    }
}

// Where the control is larger than the picture, the small image keeps its fresh colour
// (white) in the blocks the picture does not reach, and the enlargement shows them.
TEST(Mosaic, BeyondASmallerPictureTheBlocksAreWhite)
{
    struct Case {
        std::int32_t Progress;
        Rows Expected;  // '?' is white
    };
    const Case cases[] = {
        {1, {"ppxx??", "ppxx??", "AAEE??", "AAEE??", "??????", "??????"}},
        {2, {"pqxy??", "rszx??", "ACEG??", "CAGE??", "??????", "??????"}},
    };
    auto picture = PictureFromText(Blocks);
    for (const Case& c : cases) {
        const test::TFrameResult r = RenderFrame(*picture, MosaicSetup(6, 6, 2, false), c.Progress);
        EXPECT_EQ(r.Text(), c.Expected) << c.Progress;
        EXPECT_EQ(r.At(5, 5), 0xFFFFFFu);
    }
}

// The demonstration program's preset (Delta 8) on a 446 x 75 control: the first two levels
// leave no row, the third makes six blocks, each the full height of the frame.
TEST(Mosaic, DemonstrationPresetFirstFrames)
{
    auto picture = test::DemoLikePicture(446, 75);
    const TFrameSetup setup = MosaicSetup(446, 75, 8, false);
    for (const std::int32_t p : {-1, 0, 1}) {
        const test::TFrameResult r = RenderFrame(*picture, setup, p);
        for (std::int32_t y = 0; y < 75; ++y)
            for (std::int32_t x = 0; x < 446; ++x)
                ASSERT_EQ(r.At(x, y), test::Ink('.')) << "P " << p << " at " << x << "," << y;
    }
    const test::TFrameResult r = RenderFrame(*picture, setup, 2);
    int blocks = 1;
    for (std::int32_t x = 1; x < 446; ++x)
        if (r.At(x, 0) != r.At(x - 1, 0)) {
            ++blocks;
            EXPECT_EQ(x * 6 / 446, (x - 1) * 6 / 446 + 1) << "a block edge inside a block at " << x;
        }
    EXPECT_LE(blocks, 6);
    for (std::int32_t y = 1; y < 75; ++y)
        for (std::int32_t x = 0; x < 446; ++x)
            ASSERT_EQ(r.At(x, y), r.At(x, 0)) << x << "," << y;
    EXPECT_NE(r.At(0, 0), test::Ink('.'));
}

// With a small Delta the last frame in reverse shows blocks of about 2^Delta pixels, not the
// background.
TEST(Mosaic, ReverseEndWithSmallDeltaShowsBlocks)
{
    auto picture = test::DemoLikePicture(446, 75);
    const test::TFrameResult r = RenderFrame(*picture, MosaicSetup(446, 75, 3, true), 3);
    EXPECT_TRUE(r.Finished);
    EXPECT_EQ(r.Progress, 3);
    int edges = 0;
    for (std::int32_t x = 1; x < 446; ++x)
        edges += r.At(x, 30) != r.At(x - 1, 30);
    EXPECT_GT(edges, 0);
    for (std::int32_t y = 0; y < 75; ++y)
        for (std::int32_t x = 0; x < 446; ++x)
            ASSERT_NE(r.At(x, y), test::Ink('.')) << x << "," << y;
}

// The level is Delta - P forward and P in reverse, so the reverse frame at P is the forward
// frame at Delta - P.
TEST(Mosaic, ReverseFrameIsTheForwardFrameAtDeltaMinusProgress)
{
    auto picture = test::DistinctPicture(41, 29);
    for (const std::int32_t delta : {3, 8}) {
        for (std::int32_t p = 0; p <= delta; ++p) {
            const test::TFrameResult reverse = RenderFrame(*picture, MosaicSetup(37, 23, delta, true), p);
            const test::TFrameResult forward = RenderFrame(*picture, MosaicSetup(37, 23, delta, false), delta - p);
            for (std::int32_t y = 0; y < 23; ++y)
                for (std::int32_t x = 0; x < 37; ++x)
                    ASSERT_EQ(reverse.At(x, y), forward.At(x, y)) << "Delta " << delta << " P " << p << " at "
                                                                  << x << "," << y;
        }
    }
}

// The effect keeps the small image in a bitmap of just its size and, at level 0 with a picture
// covering the frame, copies the picture straight into the frame. Both must give exactly the
// pixels of the plain construction (tests/support/EffectReferences.h): a frame-sized bitmap
// with the small image's rect centred in it, filled by one stretching copy and stretched back
// over the frame by another.
TEST(Mosaic, SameFrameAsTheSmallImageCentredInAFrameSizedBitmap)
{
    struct Size {
        std::int32_t W, H;
    };
    const Size pictures[] = {{1, 1}, {7, 5}, {30, 17}, {64, 64}, {13, 40}};
    const Size controls[] = {{1, 1}, {2, 3}, {7, 5}, {30, 17}, {31, 16}, {45, 9}, {64, 64}};
    const TColor background = static_cast<TColor>(test::Ink('.'));
    int compared = 0;
    for (const Size& ps : pictures) {
        auto picture = test::DemoLikePicture(ps.W, ps.H);
        for (const Size& cs : controls)
            for (std::int32_t level = 0; level <= 33; ++level) {
                TBitmap frame;
                frame.Canvas().Brush.Color = background;
                frame.SetSize(cs.W, cs.H);
                test::PaintMosaicLevel(frame, *picture, level);

                const test::TFrameResult r = RenderFrame(*picture, MosaicSetup(cs.W, cs.H, 40, true), level);
                for (std::int32_t y = 0; y < cs.H; ++y)
                    for (std::int32_t x = 0; x < cs.W; ++x)
                        ASSERT_EQ(r.At(x, y), frame.ScanLine(y)[x])
                            << "picture " << ps.W << "x" << ps.H << ", control " << cs.W << "x" << cs.H
                            << ", level " << level << ", at " << x << "," << y;
                ++compared;
            }
    }
    EXPECT_EQ(compared, 5 * 7 * 34);
}

} // namespace
} // namespace trelvix
