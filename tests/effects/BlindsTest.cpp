// Blinds: slats D pixels wide opened (forward) or closed (reverse) in place, all at once.
#include <gtest/gtest.h>

#include <climits>

#include "component/presets/Presets.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::MaskOf;

struct TBlindsCase {
    const char* Name;
    TAnimationModifier Modifier;
    bool Reverse;
    std::int32_t Delta;
    std::int32_t Progress;
    Rows Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

test::TFrameResult Render(const TBitmap& picture, std::int32_t w, std::int32_t h, TAnimationModifier modifier,
                          bool reverse, std::int32_t delta, std::int32_t progress)
{
    return test::RenderFrame(picture, test::FrameSetup(aoBlinds, w, h, modifier, reverse, delta), progress);
}

void Check(const TBitmap& picture, std::int32_t w, std::int32_t h, const std::vector<TBlindsCase>& cases)
{
    for (const TBlindsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::ExpectOutcome(Render(picture, w, h, c.Modifier, c.Reverse, c.Delta, c.Progress), c.Expected,
                            c.ProgressAfter, c.Finished);
    }
}

const Rows Wide = {"abcdefgh", "ABCDEFGH"};

// Vertical slats over an 8-pixel-wide control with D = 3: amLeft lays them at x = 0, 3, 6 (the
// last one sticks out on the right), amRight at x = 8, 5, 2 (the last one sticks out on the
// left).
TEST(Blinds, VerticalSlats)
{
    auto picture = test::PictureFromText(Wide);
    const Rows none = {"........", "........"};
    Check(*picture, 8, 2,
          {
              {"left, P = -1: the column just before each slat", amLeft, false, 3, -1, {"..c..f..", "..C..F.."}, -1, false},
              {"left, P = 0", amLeft, false, 3, 0, none, 0, false},
              {"left, P = 1", amLeft, false, 3, 1, {"a..d..g.", "A..D..G."}, 1, false},
              {"left, P = 2: the cut slat is already whole", amLeft, false, 3, 2, {"ab.de.gh", "AB.DE.GH"}, 2, false},
              {"left, P = D", amLeft, false, 3, 3, Wide, 3, true},
              {"left, past the end", amLeft, false, 3, 7, Wide, 3, true},
              {"right, P = -1", amRight, false, 3, -1, {"..c..f..", "..C..F.."}, -1, false},
              {"right, P = 1", amRight, false, 3, 1, {".b..e..h", ".B..E..H"}, 1, false},
              {"right, P = 2", amRight, false, 3, 2, {"ab.de.gh", "AB.DE.GH"}, 2, false},
              {"right, P = D", amRight, false, 3, 3, Wide, 3, true},
              {"reverse left, P = -1", amLeft, true, 3, -1, {"ab.de.gh", "AB.DE.GH"}, -1, false},
              {"reverse left, P = 0", amLeft, true, 3, 0, Wide, 0, false},
              {"reverse left, P = 1", amLeft, true, 3, 1, {".bc.ef.h", ".BC.EF.H"}, 1, false},
              {"reverse left, P = 2", amLeft, true, 3, 2, {"..c..f..", "..C..F.."}, 2, false},
              {"reverse left, P = D", amLeft, true, 3, 3, none, 3, true},
              {"reverse right, P = 1", amRight, true, 3, 1, {"a.cd.fg.", "A.CD.FG."}, 1, false},
              {"reverse right, past the end", amRight, true, 3, 100, none, 3, true},
          });
}

// Horizontal slats over a 6-row control with D = 4: amDown lays them at y = 0, 4, amUp at
// y = 6, 2 (its last slat sticks out above the top).
TEST(Blinds, HorizontalSlats)
{
    const Rows tall = {"ab", "cd", "ef", "gh", "ij", "kl"};
    auto picture = test::PictureFromText(tall);
    Check(*picture, 2, 6,
          {
              {"down, P = -1", amDown, false, 4, -1, {"..", "..", "..", "gh", "..", ".."}, -1, false},
              {"down, P = 1", amDown, false, 4, 1, {"ab", "..", "..", "..", "ij", ".."}, 1, false},
              {"down, P = 3", amDown, false, 4, 3, {"ab", "cd", "ef", "..", "ij", "kl"}, 3, false},
              {"down, P = D", amDown, false, 4, 4, tall, 4, true},
              {"up, P = -1", amUp, false, 4, -1, {"..", "..", "ef", "..", "..", ".."}, -1, false},
              {"up, P = 1", amUp, false, 4, 1, {"..", "cd", "..", "..", "..", "kl"}, 1, false},
              {"up, P = 3", amUp, false, 4, 3, {"ab", "cd", "..", "gh", "ij", "kl"}, 3, false},
              {"up, P = D", amUp, false, 4, 4, tall, 4, true},
              {"reverse down, P = 1", amDown, true, 4, 1, {"..", "cd", "ef", "gh", "..", "kl"}, 1, false},
              {"reverse up, P = 3", amUp, true, 4, 3, {"..", "..", "ef", "..", "..", ".."}, 3, false},
              {"reverse up, P = D", amUp, true, 4, 4, {"..", "..", "..", "..", "..", ".."}, 4, true},
          });
}

// The picture stays anchored at the top-left corner, unscaled; where a slat reaches beyond
// it, the frame keeps the background.
TEST(Blinds, PictureSmallerOrLargerThanTheControl)
{
    auto small = test::PictureFromText({"ab", "cd"});
    Check(*small, 5, 3,
          {
              {"forward, P = 1", amLeft, false, 2, 1, {"a....", "c....", "....."}, 1, false},
              {"forward, P = D", amLeft, false, 2, 2, {"ab...", "cd...", "....."}, 2, true},
              {"reverse, P = 0", amLeft, true, 2, 0, {"ab...", "cd...", "....."}, 0, false},
              {"reverse, P = 1", amLeft, true, 2, 1, {".b...", ".d...", "....."}, 1, false},
              {"down, P = D", amDown, false, 2, 2, {"ab...", "cd...", "....."}, 2, true},
          });
    auto large = test::PictureFromText(Wide);
    Check(*large, 4, 1,
          {
              {"right, P = 1: slats at x = 4, 1", amRight, false, 3, 1, {"a..d"}, 1, false},
              {"up, P = D", amUp, false, 3, 3, {"abcd"}, 3, true},
          });
}

TEST(Blinds, DeltaAndProgressAtTheirLimits)
{
    auto picture = test::PictureFromText(Wide);
    Check(*picture, 8, 2,
          {
              // A pitch below 1 counts as 1: one slat per column, done at P = 1.
              {"D = 0, P = 0", amLeft, false, 0, 0, {"........", "........"}, 0, false},
              {"D = 0, P = -1", amLeft, false, 0, -1, {"abcdefg.", "ABCDEFG."}, -1, false},
              {"D = 0, P = 1", amLeft, false, 0, 1, Wide, 1, true},
              {"D = -5, P = 1", amRight, false, -5, 1, Wide, 1, true},
              {"D = INT32_MIN, reverse, P = 5", amDown, true, INT32_MIN, 5, {"........", "........"}, 1, true},
              // A single slat wider than the control: the picture is whole at P = CW, but the
              // effect only ends at P = D.
              {"D > CW, P = CW", amLeft, false, 20, 8, Wide, 8, false},
              {"D > CW, P = D - 1", amLeft, false, 20, 19, Wide, 19, false},
              {"D > CW, P = D", amLeft, false, 20, 20, Wide, 20, true},
              {"D = INT32_MAX, P = INT32_MAX", amRight, false, INT32_MAX, INT32_MAX, Wide, INT32_MAX, true},
              {"D = INT32_MAX, P = 3", amRight, false, INT32_MAX, 3, {".....fgh", ".....FGH"}, 3, false},
              // Far below zero every slat's rectangle reaches back over all slats before it.
              {"left, P = INT32_MIN", amLeft, false, 3, INT32_MIN, {"abcdef..", "ABCDEF.."}, INT32_MIN, false},
              {"right, P = INT32_MIN", amRight, false, 3, INT32_MIN, {"..cdefgh", "..CDEFGH"}, INT32_MIN, false},
              {"reverse up, P = INT32_MIN", amUp, true, 1, INT32_MIN, {"abcdefgh", "........"}, INT32_MIN, false},
          });
}

// Reverse covers exactly what forward leaves uncovered, at every P and for every modifier.
TEST(Blinds, ReverseIsTheComplementOfForward)
{
    auto picture = test::DistinctPicture(11, 7);
    for (TAnimationModifier m : {amLeft, amRight, amUp, amDown})
        for (std::int32_t d : {1, 2, 3, 4, 5, 12})
            for (std::int32_t p = -2; p <= d + 1; ++p) {
                SCOPED_TRACE("modifier " + std::to_string(m) + ", D " + std::to_string(d) + ", P " + std::to_string(p));
                const Rows forward = MaskOf(Render(*picture, 11, 7, m, false, d, p), *picture);
                EXPECT_EQ(MaskOf(Render(*picture, 11, 7, m, true, d, p), *picture), test::Complement(forward));
            }
}

// The demonstration program's preset (D = 15, Steps = 1) on its 446 x 75 control: paints at
// P = -1 to 15, the last one showing the whole picture.
TEST(Blinds, DemoPresetAnimation)
{
    const TEffectPreset& preset = PresetFor(aoBlinds);
    auto picture = test::DemoLikePicture(446, 75);
    int paints = 0;
    const test::TFrameResult r = test::PlayFromStart(preset.Steps, paints, [&](std::int32_t p) {
        return Render(*picture, 446, 75, amLeft, false, *preset.Delta, p);
    });
    EXPECT_EQ(paints, 17);
    EXPECT_EQ(r.Progress, 15);
    EXPECT_EQ(r.Surface->Canvas().Pixels(445, 74), picture->Canvas().Pixels(445, 74));
}

} // namespace
} // namespace trelvix
