#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

const Rows Square = {"abcd", "efgh", "ijkl", "mnop"};  // 4 x 4, the control's size
const Rows Small = {"abc", "def"};                      // 3 x 2 in a 5 x 3 control
const Rows Low = {"abc", "def", "ghi"};                 // 3 x 3 in a 3 x 5 control

using SliderCase = test::TFrameCase;

class SliderFrames : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderFrames, Draw) { test::ExpectFrame(aoSlider, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Bands, SliderFrames,
    ::testing::Values(
        SliderCase{"BeforeFirstTick", Square, 4, 4, amLeft, false, 1, -1, {"....", "....", "....", "...."}, -1, false},
        SliderCase{"AtZero", Square, 4, 4, amLeft, false, 1, 0, {"....", "....", "....", "...."}, 0, false},
        SliderCase{"OneIn", Square, 4, 4, amLeft, false, 1, 1, {"d...", "...e", "l...", "...m"}, 1, false},
        SliderCase{"HalfIn", Square, 4, 4, amLeft, false, 1, 2, {"cd..", "..ef", "kl..", "..mn"}, 2, false},
        SliderCase{"RightDrawsAsLeft", Square, 4, 4, amRight, false, 1, 2, {"cd..", "..ef", "kl..", "..mn"}, 2, false},
        SliderCase{"AtEndNotFinished", Square, 4, 4, amLeft, false, 1, 4, Square, 4, false},
        SliderCase{"PastEndFinishes", Square, 4, 4, amLeft, false, 1, 5, Square, 4, true},
        SliderCase{"FarPastEnd", Square, 4, 4, amLeft, false, 1, INT32_MAX, Square, 4, true},
        SliderCase{"ThickBands", Square, 4, 4, amLeft, false, 2, 1, {"d...", "h...", "...i", "...m"}, 1, false},
        SliderCase{"DeltaCoversAll", Square, 4, 4, amLeft, false, 4, 1, {"d...", "h...", "l...", "p..."}, 1, false},
        SliderCase{"HugeDeltaOneBand", Square, 4, 4, amLeft, false, INT32_MAX, 1, {"d...", "h...", "l...", "p..."}, 1, false},
        SliderCase{"ZeroDeltaAsOne", Square, 4, 4, amLeft, false, 0, 1, {"d...", "...e", "l...", "...m"}, 1, false},
        SliderCase{"NegativeDeltaAsOne", Square, 4, 4, amLeft, false, -7, 1, {"d...", "...e", "l...", "...m"}, 1, false},
        // The picture smaller than the control: odd bands enter at x = BW, rows below the
        // picture stay background.
        SliderCase{"SmallPictureOneIn", Small, 5, 3, amLeft, false, 1, 1, {"c....", "..d..", "....."}, 1, false},
        SliderCase{"SmallPictureAtEnd", Small, 5, 3, amLeft, false, 1, 3, {"abc..", "def..", "....."}, 3, false},
        // The picture larger than the control: odd bands show only once P > BW - CW.
        SliderCase{"LargePictureOddHidden", Square, 3, 2, amLeft, false, 1, 1, {"d..", "..."}, 1, false},
        SliderCase{"LargePictureOddShows", Square, 3, 2, amLeft, false, 1, 2, {"cd.", "..e"}, 2, false},
        SliderCase{"LargePictureAtEnd", Square, 3, 2, amLeft, false, 1, 4, {"abc", "efg"}, 4, false},
        // The last band reaches below the picture: no picture pixel there.
        SliderCase{"LastBandPastPicture", Low, 3, 5, amLeft, false, 2, 1, {"c..", "f..", "..g", "...", "..."}, 1, false},
        SliderCase{"LastBandPastPictureEnd", Low, 3, 5, amLeft, false, 2, 3, {"abc", "def", "ghi", "...", "..."}, 3, false}));

// Vertical bands (columns): even columns slide down from the top showing their bottom end, odd
// columns up from the bottom showing their top end. E = BH.
INSTANTIATE_TEST_SUITE_P(
    Columns, SliderFrames,
    ::testing::Values(
        SliderCase{"BeforeFirstTick", Square, 4, 4, amUp, false, 1, -1, {"....", "....", "....", "...."}, -1, false},
        SliderCase{"OneIn", Square, 4, 4, amUp, false, 1, 1, {"m.o.", "....", "....", ".b.d"}, 1, false},
        SliderCase{"DownDrawsAsUp", Square, 4, 4, amDown, false, 1, 1, {"m.o.", "....", "....", ".b.d"}, 1, false},
        SliderCase{"ThreeIn", Square, 4, 4, amUp, false, 1, 3, {"e.g.", "ibkd", "mfoh", ".j.l"}, 3, false},
        SliderCase{"AtEndNotFinished", Square, 4, 4, amDown, false, 1, 4, Square, 4, false},
        SliderCase{"PastEndFinishes", Square, 4, 4, amDown, false, 1, 6, Square, 4, true},
        SliderCase{"ThickColumns", Square, 4, 4, amUp, false, 2, 1, {"mn..", "....", "....", "..cd"}, 1, false},
        SliderCase{"SmallPicture", Small, 5, 3, amUp, false, 1, 1, {"d.f..", ".b...", "....."}, 1, false}));

// Backwards: each band keeps BW - P of its length and leaves towards the side it came from.
INSTANTIATE_TEST_SUITE_P(
    Reverse, SliderFrames,
    ::testing::Values(
        // One pixel before the start the bands stand one pixel out of place, the gap showing
        // what lies outside the picture (nothing).
        SliderCase{"BeforeFirstTick", Square, 4, 4, amLeft, true, 1, -1, {".abc", "fgh.", ".ijk", "nop."}, -1, false},
        SliderCase{"AtZeroWholePicture", Square, 4, 4, amLeft, true, 1, 0, Square, 0, false},
        SliderCase{"OneOut", Square, 4, 4, amLeft, true, 1, 1, {"bcd.", ".efg", "jkl.", ".mno"}, 1, false},
        SliderCase{"AtEndBackground", Square, 4, 4, amLeft, true, 1, 4, {"....", "....", "....", "...."}, 4, false},
        SliderCase{"PastEndFinishes", Square, 4, 4, amLeft, true, 1, 5, {"....", "....", "....", "...."}, 4, true},
        SliderCase{"ColumnsBeforeFirstTick", Square, 4, 4, amUp, true, 1, -1, {".f.h", "ajcl", "engp", "i.k."}, -1, false},
        SliderCase{"ColumnsOneOut", Square, 4, 4, amDown, true, 1, 1, {"e.g.", "ibkd", "mfoh", ".j.l"}, 1, false}));

} // namespace
} // namespace trelvix
