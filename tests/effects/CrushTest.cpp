#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

const Rows Wide = {"abcdef", "ghijkl"};                    // 6 x 2, the control's size: M = 3
const Rows Tall = {"ab", "cd", "ef", "gh", "ij", "kl"};    // 2 x 6, the control's size: M = 3
const Rows Big = {"abcdefgh", "ijklmnop", "qrstuvwx"};     // 8 x 3 in a 4 x 2 control
const Rows Blank6 = {"......", "......"};
const Rows BlankTall = {"..", "..", "..", "..", "..", ".."};

using CrushCase = test::TFrameCase;

class CrushFrames : public ::testing::TestWithParam<CrushCase> {};

TEST_P(CrushFrames, Draw) { test::ExpectFrame(aoCrush, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Forward, CrushFrames,
    ::testing::Values(
        CrushCase{"BeforeFirstTick", Wide, 6, 2, amLeft, false, -1, Blank6, -1, false},
        // Before the first tick the rectangles are reversed and one pixel wide; with an odd
        // width the second one stands for the picture's column 2M, shown left of the centre.
        CrushCase{"OddBeforeFirstTick", {"abcdefg"}, 7, 1, amLeft, false, -1, {"..g...."}, -1, false},
        CrushCase{"AtZero", Wide, 6, 2, amLeft, false, 0, Blank6, 0, false},
        // amLeft: the halves come out of the centre line, outer picture edges first.
        CrushCase{"LeftOne", Wide, 6, 2, amLeft, false, 1, {"..af..", "..gl.."}, 1, false},
        CrushCase{"LeftTwo", Wide, 6, 2, amLeft, false, 2, {".abef.", ".ghkl."}, 2, false},
        CrushCase{"LeftAtEndFinishes", Wide, 6, 2, amLeft, false, 3, Wide, 3, true},
        CrushCase{"LeftPastEnd", Wide, 6, 2, amLeft, false, 4, Wide, 3, true},
        CrushCase{"LeftFarPastEnd", Wide, 6, 2, amLeft, false, INT32_MAX, Wide, 3, true},
        // amRight: the halves enter at the band's ends, the centre-line edges first.
        CrushCase{"RightOne", Wide, 6, 2, amRight, false, 1, {"c....d", "i....j"}, 1, false},
        CrushCase{"RightTwo", Wide, 6, 2, amRight, false, 2, {"bc..de", "hi..jk"}, 2, false},
        CrushCase{"RightAtEndFinishes", Wide, 6, 2, amRight, false, 3, Wide, 3, true},
        CrushCase{"UpOne", Tall, 2, 6, amUp, false, 1, {"..", "..", "ab", "kl", "..", ".."}, 1, false},
        CrushCase{"UpTwo", Tall, 2, 6, amUp, false, 2, {"..", "ab", "cd", "ij", "kl", ".."}, 2, false},
        CrushCase{"DownOne", Tall, 2, 6, amDown, false, 1, {"ef", "..", "..", "..", "..", "gh"}, 1, false},
        CrushCase{"DownTwo", Tall, 2, 6, amDown, false, 2, {"cd", "ef", "..", "..", "gh", "ij"}, 2, false},
        CrushCase{"DownAtEndFinishes", Tall, 2, 6, amDown, false, 3, Tall, 3, true},
        // The band is 2M wide: an odd extent leaves the last column out.
        CrushCase{"OddPictureAndControl", {"abcdefg"}, 7, 1, amLeft, false, 3, {"abcdef."}, 3, true},
        CrushCase{"OddPictureNarrower", {"abcde"}, 7, 1, amLeft, false, 2, {"abcd..."}, 2, true},
        CrushCase{"OddControlNarrower", {"abcdefgh"}, 5, 1, amLeft, false, 2, {"abcd."}, 2, true},
        // Only the picture's top-left CW x CH part takes part; the centre is the frame's.
        CrushCase{"LargePicture", Big, 4, 2, amLeft, false, 1, {".ad.", ".il."}, 1, false},
        CrushCase{"LargePictureAtEnd", Big, 4, 2, amLeft, false, 2, {"abcd", "ijkl"}, 2, true},
        // The copies still reach to CH below a lower picture: nothing is drawn there.
        CrushCase{"LowPicture", {"abcd"}, 4, 2, amLeft, false, 1, {".ad.", "...."}, 1, false},
        CrushCase{"LowPictureAtEnd", {"abcd"}, 4, 2, amLeft, false, 2, {"abcd", "...."}, 2, true},
        // M = 0: finished from P = 0 on, nothing drawn.
        CrushCase{"NoSpanBeforeStart", {"a"}, 3, 1, amLeft, false, -1, {"..."}, -1, false},
        CrushCase{"NoSpanFinishesAtZero", {"a"}, 3, 1, amLeft, false, 0, {"..."}, 0, true},
        CrushCase{"NoSpanPastEnd", {"a"}, 3, 1, amLeft, false, 5, {"..."}, 0, true}));

INSTANTIATE_TEST_SUITE_P(
    Reverse, CrushFrames,
    ::testing::Values(
        // Before the first tick each half stands one pixel back against its (backward) motion.
        CrushCase{"LeftBeforeFirstTick", Wide, 6, 2, amLeft, true, -1, {"bcdcde", "hijijk"}, -1, false},
        // amRight: the halves overlap; the right half, copied second, wins.
        CrushCase{"RightBeforeFirstTick", Wide, 6, 2, amRight, true, -1, {".adef.", ".gjkl."}, -1, false},
        CrushCase{"AtZeroWholeBand", Wide, 6, 2, amLeft, true, 0, Wide, 0, false},
        CrushCase{"LeftOne", Wide, 6, 2, amLeft, true, 1, {".abef.", ".ghkl."}, 1, false},
        CrushCase{"RightOne", Wide, 6, 2, amRight, true, 1, {"bc..de", "hi..jk"}, 1, false},
        CrushCase{"UpOne", Tall, 2, 6, amUp, true, 1, {"..", "ab", "cd", "ij", "kl", ".."}, 1, false},
        CrushCase{"DownOne", Tall, 2, 6, amDown, true, 1, {"cd", "ef", "..", "..", "gh", "ij"}, 1, false},
        CrushCase{"AtEndFinishes", Wide, 6, 2, amLeft, true, 3, Blank6, 3, true},
        CrushCase{"PastEnd", Tall, 2, 6, amUp, true, 40, BlankTall, 3, true}));

} // namespace
} // namespace trelvix
