#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

const Rows Wide = {"abcdef", "ghijkl"};                    // 6 x 2, the control's size: M = 3
const Rows Tall = {"ab", "cd", "ef", "gh", "ij", "kl"};    // 2 x 6, the control's size: M = 3
const Rows Big = {"abcdefgh", "ijklmnop", "qrstuvwx"};     // 8 x 3 in a 4 x 2 control
const Rows Blank6 = {"......", "......"};

using CrushRevealCase = test::TFrameCase;

class CrushRevealFrames : public ::testing::TestWithParam<CrushRevealCase> {};

TEST_P(CrushRevealFrames, Draw) { test::ExpectFrame(aoCrushReveal, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Forward, CrushRevealFrames,
    ::testing::Values(
        // Before the first tick both rectangles are reversed and one pixel wide: they stand for
        // the columns on either side of the centre line, which therefore already show.
        CrushRevealCase{"LeftBeforeFirstTick", Wide, 6, 2, amLeft, false, -1, {"..cd..", "..ij.."}, -1, false},
        CrushRevealCase{"RightBeforeFirstTick", Wide, 6, 2, amRight, false, -1, Blank6, -1, false},
        CrushRevealCase{"AtZero", Wide, 6, 2, amRight, false, 0, Blank6, 0, false},
        // amLeft: the openings grow from the centre line outwards, the picture in place.
        CrushRevealCase{"LeftOne", Wide, 6, 2, amLeft, false, 1, {"..cd..", "..ij.."}, 1, false},
        CrushRevealCase{"LeftTwo", Wide, 6, 2, amLeft, false, 2, {".bcde.", ".hijk."}, 2, false},
        CrushRevealCase{"LeftAtEndFinishes", Wide, 6, 2, amLeft, false, 3, Wide, 3, true},
        CrushRevealCase{"LeftFarPastEnd", Wide, 6, 2, amLeft, false, INT32_MAX, Wide, 3, true},
        // amRight: from the band's ends inwards.
        CrushRevealCase{"RightOne", Wide, 6, 2, amRight, false, 1, {"a....f", "g....l"}, 1, false},
        CrushRevealCase{"RightTwo", Wide, 6, 2, amRight, false, 2, {"ab..ef", "gh..kl"}, 2, false},
        CrushRevealCase{"RightPastEnd", Wide, 6, 2, amRight, false, 4, Wide, 3, true},
        CrushRevealCase{"UpOne", Tall, 2, 6, amUp, false, 1, {"..", "..", "ef", "gh", "..", ".."}, 1, false},
        CrushRevealCase{"DownOne", Tall, 2, 6, amDown, false, 1, {"ab", "..", "..", "..", "..", "kl"}, 1, false},
        CrushRevealCase{"DownAtEndFinishes", Tall, 2, 6, amDown, false, 3, Tall, 3, true},
        CrushRevealCase{"OddPictureAndControl", {"abcdefg"}, 7, 1, amLeft, false, 3, {"abcdef."}, 3, true},
        CrushRevealCase{"OddPictureNarrower", {"abcde"}, 7, 1, amRight, false, 2, {"abcd..."}, 2, true},
        CrushRevealCase{"OddControlNarrower", {"abcdefgh"}, 5, 1, amLeft, false, 2, {"abcd."}, 2, true},
        CrushRevealCase{"LargePicture", Big, 4, 2, amLeft, false, 1, {".bc.", ".jk."}, 1, false},
        CrushRevealCase{"LowPicture", {"abcd"}, 4, 2, amLeft, false, 2, {"abcd", "...."}, 2, true},
        // M = 0: the reversed rectangle of the first opening stands for row 0.
        CrushRevealCase{"NoSpanBeforeStart", {"a"}, 1, 3, amUp, false, -1, {"a", ".", "."}, -1, false},
        CrushRevealCase{"NoSpanFinishesAtZero", {"a"}, 1, 3, amUp, false, 0, {".", ".", "."}, 0, true}));

INSTANTIATE_TEST_SUITE_P(
    Reverse, CrushRevealFrames,
    ::testing::Values(
        // Before the first tick the openings together cover the whole band.
        CrushRevealCase{"LeftBeforeFirstTick", Wide, 6, 2, amLeft, true, -1, Wide, -1, false},
        CrushRevealCase{"RightBeforeFirstTick", Wide, 6, 2, amRight, true, -1, Wide, -1, false},
        CrushRevealCase{"UpBeforeFirstTick", Tall, 2, 6, amUp, true, -1, Tall, -1, false},
        CrushRevealCase{"AtZeroWholeBand", Wide, 6, 2, amLeft, true, 0, Wide, 0, false},
        CrushRevealCase{"LeftOne", Wide, 6, 2, amLeft, true, 1, {".bcde.", ".hijk."}, 1, false},
        CrushRevealCase{"RightOne", Wide, 6, 2, amRight, true, 1, {"ab..ef", "gh..kl"}, 1, false},
        CrushRevealCase{"UpTwo", Tall, 2, 6, amUp, true, 2, {"..", "..", "ef", "gh", "..", ".."}, 2, false},
        CrushRevealCase{"DownTwo", Tall, 2, 6, amDown, true, 2, {"ab", "..", "..", "..", "..", "kl"}, 2, false},
        CrushRevealCase{"AtEndFinishes", Wide, 6, 2, amRight, true, 3, Blank6, 3, true},
        CrushRevealCase{"PastEnd", Wide, 6, 2, amLeft, true, 17, Blank6, 3, true}));

} // namespace
} // namespace trelvix
