/*
 * Checks single frames of the aoMonoSlider effect against small text pictures, then runs one whole
 * animation at a realistic size. Two tables of cases, forward and reverse, feed one parameterised
 * test that hands each case to ExpectFrame, while the last test builds its own setup and reads
 * pixels directly. The picture is cut into bands Delta thick: even bands slide in during the first
 * B steps, B being the picture's extent along the movement, and odd bands are uncovered in place
 * during the next B. Each case also fixes the Progress left after the paint and whether the
 * animation has finished.
 */
#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::RenderFrame;
using test::TFrameSetup;

// Each pixel has its own letter, so a shifted, mirrored or swapped band cannot pass for the right
// one; '.' in an expected frame is background.
const Rows Square = {"abcd", "efgh", "ijkl", "mnop"};  // 4 x 4, the control's size
const Rows Small = {"abc", "def"};                      // 3 x 2 in a 5 x 3 control
const Rows Blank4 = {"....", "....", "....", "...."};
// The half-way frame at P = 4 for both amLeft and amRight: rows 0 and 2 are complete and the odd
// rows have not begun.
const Rows EvenRows = {"abcd", "....", "ijkl", "...."};
// The same moment for vertical movement, where the bands are columns instead of rows.
const Rows EvenColumns = {"a.c.", "e.g.", "i.k.", "m.o."};

using MonoSliderCase = test::TFrameCase;

// Used by the start-up test alone; the table cases carry these values themselves. Delta comes
// last, after the direction and the reverse flag.
TFrameSetup MonoSliderSetup(std::int32_t cw, std::int32_t ch, TAnimationModifier modifier, bool reverse,
                            std::int32_t delta)
{
    return test::FrameSetup(aoMonoSlider, cw, ch, modifier, reverse, delta);
}

// Has no state of its own; it exists so that both tables can run the same test body. No name
// generator is given, so gtest numbers the cases by position, and inserting one in the middle
// shifts the test names after it.
class MonoSliderFrames : public ::testing::TestWithParam<MonoSliderCase> {};

TEST_P(MonoSliderFrames, Draw) { test::ExpectFrame(aoMonoSlider, GetParam()); }

// After the direction a case gives reverse, Delta, P, the expected frame, the Progress afterwards
// and the finished flag. For amLeft with B = 4, P = 1 puts picture column 0 at x = 4 - 1 = 3, and
// P = 5 uncovers 5 - 4 = 1 pixel of the odd rows. The end test is strict: P = 8 already shows the
// whole picture but is unfinished, while P = 9 finishes and is stored as 8. In reverse, the frame
// at P is the forward one at 2B - P, so 7 looks like 1.
INSTANTIATE_TEST_SUITE_P(
    Forward, MonoSliderFrames,
    ::testing::Values(
        MonoSliderCase{"BeforeFirstTick", Square, 4, 4, amLeft, false, 1, -1, Blank4, -1, false},
        MonoSliderCase{"AtZero", Square, 4, 4, amLeft, false, 1, 0, Blank4, 0, false},
        MonoSliderCase{"LeftSlidingIn", Square, 4, 4, amLeft, false, 1, 1, {"...a", "....", "...i", "...."}, 1, false},
        MonoSliderCase{"LeftHalfWay", Square, 4, 4, amLeft, false, 1, 4, EvenRows, 4, false},
        MonoSliderCase{"LeftUncovering", Square, 4, 4, amLeft, false, 1, 5, {"abcd", "e...", "ijkl", "m..."}, 5, false},
        MonoSliderCase{"LeftAtEndNotFinished", Square, 4, 4, amLeft, false, 1, 8, Square, 8, false},
        MonoSliderCase{"LeftPastEndFinishes", Square, 4, 4, amLeft, false, 1, 9, Square, 8, true},
        MonoSliderCase{"LeftFarPastEnd", Square, 4, 4, amLeft, false, 1, INT32_MAX, Square, 8, true},
        MonoSliderCase{"RightSlidingIn", Square, 4, 4, amRight, false, 1, 1, {"d...", "....", "l...", "...."}, 1, false},
        MonoSliderCase{"RightHalfWay", Square, 4, 4, amRight, false, 1, 4, EvenRows, 4, false},
        MonoSliderCase{"RightUncovering", Square, 4, 4, amRight, false, 1, 5, {"abcd", "...h", "ijkl", "...p"}, 5, false},
        MonoSliderCase{"UpSlidingIn", Square, 4, 4, amUp, false, 1, 1, {"....", "....", "....", "a.c."}, 1, false},
        MonoSliderCase{"UpHalfWay", Square, 4, 4, amUp, false, 1, 4, EvenColumns, 4, false},
        MonoSliderCase{"UpUncovering", Square, 4, 4, amUp, false, 1, 5, {"abcd", "e.g.", "i.k.", "m.o."}, 5, false},
        MonoSliderCase{"DownSlidingIn", Square, 4, 4, amDown, false, 1, 1, {"m.o.", "....", "....", "...."}, 1, false},
        MonoSliderCase{"DownUncovering", Square, 4, 4, amDown, false, 1, 5, {"a.c.", "e.g.", "i.k.", "mnop"}, 5, false},
        MonoSliderCase{"DownPastEndFinishes", Square, 4, 4, amDown, false, 1, 12, Square, 8, true},
        MonoSliderCase{"ThickBands", Square, 4, 4, amLeft, false, 2, 5, {"abcd", "efgh", "i...", "m..."}, 5, false},
        // One stripe covering everything: it slides in, then nothing changes until 2B.
        MonoSliderCase{"HugeDeltaSecondHalf", Square, 4, 4, amLeft, false, INT32_MAX, 6, Square, 6, false},
        MonoSliderCase{"HugeDeltaAtEnd", Square, 4, 4, amLeft, false, INT32_MAX, 8, Square, 8, false},
        MonoSliderCase{"ZeroDeltaAsOne", Square, 4, 4, amLeft, false, 0, 5, {"abcd", "e...", "ijkl", "m..."}, 5, false},
        MonoSliderCase{"NegativeDeltaAsOne", Square, 4, 4, amLeft, false, -3, 5, {"abcd", "e...", "ijkl", "m..."}, 5, false},
        // Wider picture than control with amLeft: even bands enter at x = BW, out of sight
        // until P > BW - CW. With amRight they show at once.
        MonoSliderCase{"LargePictureLeftHidden", Square, 3, 2, amLeft, false, 1, 1, {"...", "..."}, 1, false},
        MonoSliderCase{"LargePictureLeftShows", Square, 3, 2, amLeft, false, 1, 2, {"..a", "..."}, 2, false},
        MonoSliderCase{"LargePictureRightShows", Square, 3, 2, amRight, false, 1, 1, {"d..", "..."}, 1, false},
        MonoSliderCase{"LargePictureUncovering", Square, 3, 2, amLeft, false, 1, 6, {"abc", "ef."}, 6, false},
        // Narrower and lower picture: stripes end at x = BW; rows below it stay background.
        MonoSliderCase{"SmallPictureSliding", Small, 5, 3, amLeft, false, 1, 2, {".ab..", ".....", "....."}, 2, false},
        MonoSliderCase{"SmallPictureUncovering", Small, 5, 3, amLeft, false, 1, 4, {"abc..", "d....", "....."}, 4, false},
        MonoSliderCase{"SmallPictureAtEnd", Small, 5, 3, amLeft, false, 1, 6, {"abc..", "def..", "....."}, 6, false}));

// Backwards, the forward frames in the opposite order.
INSTANTIATE_TEST_SUITE_P(
    Reverse, MonoSliderFrames,
    ::testing::Values(
        MonoSliderCase{"LeftBeforeFirstTickWholePicture", Square, 4, 4, amLeft, true, 1, -1, Square, -1, false},
        MonoSliderCase{"RightBeforeFirstTickWholePicture", Square, 4, 4, amRight, true, 1, -1, Square, -1, false},
        MonoSliderCase{"UpBeforeFirstTickWholePicture", Square, 4, 4, amUp, true, 1, -1, Square, -1, false},
        MonoSliderCase{"DownBeforeFirstTickWholePicture", Square, 4, 4, amDown, true, 1, -1, Square, -1, false},
        MonoSliderCase{"AtZeroWholePicture", Square, 4, 4, amLeft, true, 1, 0, Square, 0, false},
        MonoSliderCase{"LeftCovering", Square, 4, 4, amLeft, true, 1, 3, {"abcd", "e...", "ijkl", "m..."}, 3, false},
        MonoSliderCase{"LeftHalfWay", Square, 4, 4, amLeft, true, 1, 4, EvenRows, 4, false},
        MonoSliderCase{"LeftSlidingOut", Square, 4, 4, amLeft, true, 1, 7, {"...a", "....", "...i", "...."}, 7, false},
        MonoSliderCase{"RightSlidingOut", Square, 4, 4, amRight, true, 1, 7, {"d...", "....", "l...", "...."}, 7, false},
        MonoSliderCase{"UpCovering", Square, 4, 4, amUp, true, 1, 3, {"abcd", "e.g.", "i.k.", "m.o."}, 3, false},
        MonoSliderCase{"DownSlidingOut", Square, 4, 4, amDown, true, 1, 7, {"m.o.", "....", "....", "...."}, 7, false},
        MonoSliderCase{"AtEndBackground", Square, 4, 4, amUp, true, 1, 8, Blank4, 8, false},
        MonoSliderCase{"PastEndFinishes", Square, 4, 4, amLeft, true, 1, 9, Blank4, 8, true}));

// The demonstration program's start-up settings: 446 x 75, Delta 1, Steps 5, amLeft.
TEST(MonoSliderDemo, StartUpAnimation)
{
    // The movement is horizontal, so B is 446 and the last drawn step is 2 * 446 = 892; H only
    // sets the number of bands.
    const std::int32_t W = 446, H = 75;
    auto picture = test::DistinctPicture(W, H);
    // White has the same value in either channel order, so the plain casts below can compare it
    // with pixels.
    const TColor background = static_cast<TColor>(0xFFFFFF);  // no pixel of the picture has it
    TFrameSetup setup = MonoSliderSetup(W, H, amLeft, false, 1);
    setup.Background = background;
    auto at = [&](const test::TFrameResult& r, std::int32_t x, std::int32_t y) { return r.At(x, y); };
    auto pictureAt = [&](std::int32_t x, std::int32_t y) { return picture->ScanLine(y)[x]; };

    // P = 444: even rows still sliding (picture columns 0..443 at frame columns 2..445).
    const auto sliding = RenderFrame(*picture, setup, 444);
    EXPECT_FALSE(sliding.Finished);
    // The gap left of the sliding rows is 446 - 444 = 2 pixels, so columns 0 and 1 are still
    // background and column 2 holds the picture's first column.
    EXPECT_EQ(at(sliding, 0, 0), static_cast<std::uint32_t>(background));
    EXPECT_EQ(at(sliding, 1, 0), static_cast<std::uint32_t>(background));
    EXPECT_EQ(at(sliding, 2, 0), pictureAt(0, 0));
    EXPECT_EQ(at(sliding, 445, 2), pictureAt(443, 2));
    // Odd rows stay empty until P passes 446.
    EXPECT_EQ(at(sliding, 0, 1), static_cast<std::uint32_t>(background));

    // P = 449: even rows complete, odd rows uncovered 3 pixels wide.
    const auto uncovering = RenderFrame(*picture, setup, 449);
    EXPECT_FALSE(uncovering.Finished);
    // Columns 2 and 3 lie on either side of the uncovering edge, 449 - 446 = 3; columns 0 and 445
    // are the ends of the row.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x : {0, 2, 3, 445}) {
            SCOPED_TRACE(::testing::Message() << "x " << x << " y " << y);
            const bool shown = y % 2 == 0 || x < 3;
            EXPECT_EQ(at(uncovering, x, y), shown ? pictureAt(x, y) : static_cast<std::uint32_t>(background));
        }

    // Ticking on from Start: P runs -1, 4, 9, ...; the paint at 894 finishes and stores 892.
    std::int32_t p = -1;
    int paints = 0;
    for (;;) {
        ++paints;
        // The loop keeps its own P and does not feed r.Progress back, so the clamp cannot hide
        // which tick finished.
        const auto r = RenderFrame(*picture, setup, p);
        if (r.Finished) {
            // The paint before this one is at 889, still short of 892, so 894 is the first value
            // past the end.
            EXPECT_EQ(p, 894);
            EXPECT_EQ(r.Progress, 892);
            for (std::int32_t y = 0; y < H; ++y)
                for (std::int32_t x = 0; x < W; ++x)
                    ASSERT_EQ(at(r, x, y), pictureAt(x, y)) << "x " << x << " y " << y;
            break;
        }
        // Stops a run that never finishes from looping forever. A good run needs (894 + 1) / 5 + 1
        // = 180 paints, well below the limit.
        ASSERT_LT(paints, 1000);
        // The setup holds no step count, so the demonstration's Steps of 5 is applied here by
        // hand.
        p += 5;
    }
}

} // namespace
} // namespace trelvix
