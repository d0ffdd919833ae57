/*
 * Draws single frames of aoStrip and compares them with frames written as text, one letter per
 * pixel and a dot for background. The stripes uncover the picture in place: a letter appears where
 * it stands in the picture and does not slide, with even and odd bands growing from opposite
 * edges. Three tables, for rows, columns and the backward run, feed one parameterised test, and
 * each entry is a complete case that needs no other to run first.
 */
#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

const Rows Square = {"abcd", "efgh", "ijkl", "mnop"};  // 4 x 4, the control's size
const Rows Small = {"abc", "def"};                      // 3 x 2 in a 5 x 3 control
// With Delta 2 the five control rows form bands 0-1, 2-3 and 4: the second is half below the
// picture, the third wholly.
const Rows Low = {"abc", "def", "ghi"};                 // 3 x 3 in a 3 x 5 control
// The expected frame at both a forward start and a backward end.
const Rows Blank4 = {"....", "....", "....", "...."};

using StripCase = test::TFrameCase;

class StripFrames : public ::testing::TestWithParam<StripCase> {};

// The tables give no name generator, so gtest numbers cases by position: OneIn of the first table
// runs as Bands/StripFrames.Draw/2, and a case inserted above it shifts that number.
TEST_P(StripFrames, Draw) { test::ExpectFrame(aoStrip, GetParam()); }

// The last two values of a case are the progress left after the paint and whether the run
// finished. The picture is complete at P = 4, yet only P = 5 finishes, and progress is then put
// back to 4. In OneIn, rows 0 and 2 show column 0 (a, i) while rows 1 and 3 show column 3 (h, p);
// with Delta 2, rows 0 and 1 share the left edge.
INSTANTIATE_TEST_SUITE_P(
    Bands, StripFrames,
    ::testing::Values(
        StripCase{"BeforeFirstTick", Square, 4, 4, amLeft, false, 1, -1, Blank4, -1, false},
        StripCase{"AtZero", Square, 4, 4, amLeft, false, 1, 0, Blank4, 0, false},
        StripCase{"OneIn", Square, 4, 4, amLeft, false, 1, 1, {"a...", "...h", "i...", "...p"}, 1, false},
        StripCase{"HalfWay", Square, 4, 4, amLeft, false, 1, 2, {"ab..", "..gh", "ij..", "..op"}, 2, false},
        StripCase{"RightDrawsAsLeft", Square, 4, 4, amRight, false, 1, 2, {"ab..", "..gh", "ij..", "..op"}, 2, false},
        StripCase{"AtEndNotFinished", Square, 4, 4, amLeft, false, 1, 4, Square, 4, false},
        StripCase{"PastEndFinishes", Square, 4, 4, amLeft, false, 1, 5, Square, 4, true},
        StripCase{"FarPastEnd", Square, 4, 4, amRight, false, 1, INT32_MAX, Square, 4, true},
        StripCase{"ThickBands", Square, 4, 4, amLeft, false, 2, 1, {"a...", "e...", "...l", "...p"}, 1, false},
        StripCase{"HugeDeltaPlainWipe", Square, 4, 4, amLeft, false, INT32_MAX, 1, {"a...", "e...", "i...", "m..."}, 1, false},
        StripCase{"ZeroDeltaAsOne", Square, 4, 4, amLeft, false, 0, 1, {"a...", "...h", "i...", "...p"}, 1, false},
        StripCase{"NegativeDeltaAsOne", Square, 4, 4, amLeft, false, INT32_MIN, 1, {"a...", "...h", "i...", "...p"}, 1, false},
        // Wider picture than control: odd bands grow from x = BW, visible once P > BW - CW.
        StripCase{"LargePictureOddHidden", Square, 3, 2, amLeft, false, 1, 1, {"a..", "..."}, 1, false},
        StripCase{"LargePictureOddShows", Square, 3, 2, amLeft, false, 1, 2, {"ab.", "..g"}, 2, false},
        StripCase{"LargePictureAtEnd", Square, 3, 2, amLeft, false, 1, 4, {"abc", "efg"}, 4, false},
        // Narrower picture: stripes end at x = BW, rows below the picture stay background.
        StripCase{"SmallPictureOneIn", Small, 5, 3, amLeft, false, 1, 1, {"a....", "..f..", "....."}, 1, false},
        StripCase{"SmallPictureAtEnd", Small, 5, 3, amLeft, false, 1, 3, {"abc..", "def..", "....."}, 3, false},
        StripCase{"LastBandPastPicture", Low, 3, 5, amLeft, false, 2, 1, {"a..", "d..", "..i", "...", "..."}, 1, false}));

// Columns: even columns are uncovered from the top edge, odd columns from the bottom. B = BH.
INSTANTIATE_TEST_SUITE_P(
    Columns, StripFrames,
    ::testing::Values(
        StripCase{"BeforeFirstTick", Square, 4, 4, amUp, false, 1, -1, Blank4, -1, false},
        StripCase{"OneIn", Square, 4, 4, amUp, false, 1, 1, {"a.c.", "....", "....", ".n.p"}, 1, false},
        StripCase{"DownDrawsAsUp", Square, 4, 4, amDown, false, 1, 1, {"a.c.", "....", "....", ".n.p"}, 1, false},
        StripCase{"HalfWay", Square, 4, 4, amDown, false, 1, 2, {"a.c.", "e.g.", ".j.l", ".n.p"}, 2, false},
        StripCase{"PastEndFinishes", Square, 4, 4, amUp, false, 1, 5, Square, 4, true},
        StripCase{"SmallPicture", Small, 5, 3, amUp, false, 1, 1, {"a.c..", ".e...", "....."}, 1, false}));

// Backwards: the stripes shrink back to the edge they came from.
INSTANTIATE_TEST_SUITE_P(
    Reverse, StripFrames,
    ::testing::Values(
        StripCase{"BeforeFirstTickWholePicture", Square, 4, 4, amLeft, true, 1, -1, Square, -1, false},
        StripCase{"AtZeroWholePicture", Square, 4, 4, amLeft, true, 1, 0, Square, 0, false},
        StripCase{"OneOut", Square, 4, 4, amLeft, true, 1, 1, {"abc.", ".fgh", "ijk.", ".nop"}, 1, false},
        StripCase{"AtEndBackground", Square, 4, 4, amLeft, true, 1, 4, Blank4, 4, false},
        StripCase{"PastEndFinishes", Square, 4, 4, amRight, true, 1, 5, Blank4, 4, true},
        StripCase{"ColumnsOneOut", Square, 4, 4, amUp, true, 1, 1, {"a.c.", "efgh", "ijkl", ".n.p"}, 1, false},
        StripCase{"ColumnsBeforeFirstTick", Square, 4, 4, amDown, true, 1, -1, Square, -1, false}));

} // namespace
} // namespace trelvix
