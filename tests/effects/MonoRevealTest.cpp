/*
 * Checks the frames that aoMonoReveal draws, along with the Progress and the finished flag
 * reported for each paint. Two tables of cases, one per play direction, feed a single
 * parameterized test that hands each case to the shared frame helper. A last test plays the effect
 * tick by tick, keeping the progress itself and passing it to every paint. The end value E is the
 * smaller of the control's and the picture's extent along the motion; a paint at or past E
 * finishes and stores E.
 */
#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::RenderFrame;
using test::TFrameSetup;

const Rows Pic = {"abcd", "efgh"};  // 4 x 2, the control's size
// A dot is a pixel where nothing of the picture shows.
const Rows Blank = {"....", "...."};

using MonoRevealCase = test::TFrameCase;

TFrameSetup MonoRevealSetup(std::int32_t cw, std::int32_t ch, TAnimationModifier modifier, bool reverse)
{
    return test::FrameSetup(aoMonoReveal, cw, ch, modifier, reverse);
}

class MonoRevealFrames : public ::testing::TestWithParam<MonoRevealCase> {};

TEST_P(MonoRevealFrames, Draw) { test::ExpectFrame(aoMonoReveal, GetParam()); }

// Going forward, P lines show, counted from the edge the motion starts at: amLeft at P = 3 shows
// columns 4 - 3 = 1 onward, ".bcd". Progress below E is stored unchanged, even -1, and anything
// beyond is cut to E. No name generator is given, so gtest numbers the cases by position, and
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Forward, MonoRevealFrames,
    ::testing::Values(
        MonoRevealCase{"BeforeFirstTick", Pic, 4, 2, amLeft, false, -1, Blank, -1, false},
        MonoRevealCase{"AtZero", Pic, 4, 2, amLeft, false, 0, Blank, 0, false},
        MonoRevealCase{"LeftOne", Pic, 4, 2, amLeft, false, 1, {"...d", "...h"}, 1, false},
        MonoRevealCase{"LeftThree", Pic, 4, 2, amLeft, false, 3, {".bcd", ".fgh"}, 3, false},
        MonoRevealCase{"LeftAtEndFinishes", Pic, 4, 2, amLeft, false, 4, Pic, 4, true},
        MonoRevealCase{"LeftPastEnd", Pic, 4, 2, amLeft, false, 5, Pic, 4, true},
        MonoRevealCase{"LeftFarPastEnd", Pic, 4, 2, amLeft, false, INT32_MAX, Pic, 4, true},
        MonoRevealCase{"RightBeforeFirstTick", Pic, 4, 2, amRight, false, -1, Blank, -1, false},
        MonoRevealCase{"RightOne", Pic, 4, 2, amRight, false, 1, {"a...", "e..."}, 1, false},
        MonoRevealCase{"UpOne", Pic, 4, 2, amUp, false, 1, {"....", "efgh"}, 1, false},
        MonoRevealCase{"UpAtEndFinishes", Pic, 4, 2, amUp, false, 2, Pic, 2, true},
        MonoRevealCase{"DownOne", Pic, 4, 2, amDown, false, 1, {"abcd", "...."}, 1, false},
        // A narrower picture: the sweep covers only its columns; a lower one: the swept area
        // still reaches down to CH, where nothing of the picture is.
        MonoRevealCase{"NarrowPicture", {"ab"}, 4, 2, amLeft, false, 1, {".b..", "...."}, 1, false},
        MonoRevealCase{"NarrowPictureAtEnd", {"ab"}, 4, 2, amLeft, false, 2, {"ab..", "...."}, 2, true},
        // A wider picture: the sweep spans the control, starting at its right edge.
        MonoRevealCase{"WidePicture", {"abcd"}, 3, 1, amLeft, false, 1, {"..c"}, 1, false},
        MonoRevealCase{"WidePictureAtEnd", {"abcd"}, 3, 1, amLeft, false, 3, {"abc"}, 3, true},
        // E = 0: every paint from P = 0 on finishes.
        MonoRevealCase{"NoSweepBeforeStart", Pic, 4, 0, amDown, false, -1, {}, -1, false},
        MonoRevealCase{"NoSweepFinishesAtZero", Pic, 4, 0, amDown, false, 0, {}, 0, true}));

// In reverse E - P lines remain, against the same edge as in the forward play: amLeft at P = 1
// keeps 4 - 1 = 3 columns, ".bcd". The vertical end is min(2, 2) = 2, so amUp at P = 9 stores 2.
INSTANTIATE_TEST_SUITE_P(
    Reverse, MonoRevealFrames,
    ::testing::Values(
        MonoRevealCase{"LeftBeforeFirstTick", Pic, 4, 2, amLeft, true, -1, Pic, -1, false},
        MonoRevealCase{"RightBeforeFirstTick", Pic, 4, 2, amRight, true, -1, Pic, -1, false},
        MonoRevealCase{"UpBeforeFirstTick", Pic, 4, 2, amUp, true, -1, Pic, -1, false},
        MonoRevealCase{"DownBeforeFirstTick", Pic, 4, 2, amDown, true, -1, Pic, -1, false},
        MonoRevealCase{"AtZeroWholePicture", Pic, 4, 2, amLeft, true, 0, Pic, 0, false},
        MonoRevealCase{"LeftOne", Pic, 4, 2, amLeft, true, 1, {".bcd", ".fgh"}, 1, false},
        MonoRevealCase{"RightOne", Pic, 4, 2, amRight, true, 1, {"abc.", "efg."}, 1, false},
        MonoRevealCase{"UpOne", Pic, 4, 2, amUp, true, 1, {"....", "efgh"}, 1, false},
        MonoRevealCase{"DownOne", Pic, 4, 2, amDown, true, 1, {"abcd", "...."}, 1, false},
        MonoRevealCase{"AtEndFinishes", Pic, 4, 2, amLeft, true, 4, Blank, 4, true},
        MonoRevealCase{"PastEnd", Pic, 4, 2, amUp, true, 9, Blank, 2, true}));

// The demonstration program's settings: 446 x 75, Steps 10, amLeft. Ticking from Start
// (P = -1), the 45th tick brings P = 449, which finishes and stores 446.
TEST(MonoRevealDemo, FinishesOnFortyFifthTick)
{
    auto picture = test::DemoLikePicture(446, 75);
    const TFrameSetup setup = MonoRevealSetup(446, 75, amLeft, false);
    std::int32_t p = -1;
    int ticks = 0;
    for (;;) {
        const auto r = RenderFrame(*picture, setup, p);
        // Tested before the tick is counted, so the paint at P = -1 belongs to zero ticks. After
        // 44 ticks P is 439, still below 446.
        if (r.Finished) {
            EXPECT_EQ(ticks, 45);
            EXPECT_EQ(p, 449);
            EXPECT_EQ(r.Progress, 446);
            break;
        }
        // Ends the test if no paint ever finishes, since the loop has no other exit.
        ASSERT_LT(ticks, 1000);
        p += 10;
        ++ticks;
    }
}

} // namespace
} // namespace trelvix
