// CheckerBlinds: slats D thick and 2D long laid like bricks, opened (forward) or closed
// (reverse) from one end.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "component/presets/Presets.h"
#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::MaskOf;

test::TFrameResult Render(const TBitmap& picture, std::int32_t w, std::int32_t h, TAnimationModifier modifier,
                          bool reverse, std::int32_t delta, std::int32_t progress)
{
    return test::RenderFrame(picture, test::FrameSetup(aoCheckerBlinds, w, h, modifier, reverse, delta), progress);
}

struct TMaskCase {
    TAnimationModifier Modifier;
    std::int32_t Delta;
    std::int32_t Progress;
    Rows Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

void Check(std::int32_t w, std::int32_t h, const std::vector<TMaskCase>& cases)
{
    auto picture = test::DistinctPicture(w, h);
    for (const TMaskCase& c : cases) {
        SCOPED_TRACE("modifier " + std::to_string(c.Modifier) + ", D " + std::to_string(c.Delta) + ", P " +
                     std::to_string(c.Progress));
        const test::TFrameResult r = Render(*picture, w, h, c.Modifier, false, c.Delta, c.Progress);
        test::ExpectOutcome(MaskOf(r, *picture), c.Expected, r, c.ProgressAfter, c.Finished);
    }
}

Rows Lines(const std::string& even, const std::string& odd, int d, int lines)
{
    Rows rows;
    for (int i = 0; i < lines; ++i)
        rows.insert(rows.end(), d, i % 2 ? odd : even);
    return rows;
}

// Horizontal slats on an 8 x 4 control with D = 2: rows 0-1 hold even slats, rows 2-3 odd
// ones. amLeft lays its bands at x = 0, 4, 8, amRight at x = 8, 4, 0.
TEST(CheckerBlinds, HorizontalSlats)
{
    const Rows none(4, "........"), all(4, "########");
    Check(8, 4,
          {
              {amLeft, 2, -1, Lines("...#...#", ".#...#..", 2, 2), -1, false},
              {amLeft, 2, 0, none, 0, false},
              {amLeft, 2, 1, Lines("#...#...", "..#...#.", 2, 2), 1, false},
              {amLeft, 2, 2, Lines("##..##..", "..##..##", 2, 2), 2, false},
              {amLeft, 2, 3, Lines("###.###.", "#.###.##", 2, 2), 3, false},
              {amLeft, 2, 4, all, 4, true},
              {amLeft, 2, 50, all, 4, true},
              {amRight, 2, -1, Lines("#...#...", "..#...#.", 2, 2), -1, false},
              {amRight, 2, 1, Lines("...#...#", ".#...#..", 2, 2), 1, false},
              {amRight, 2, 2, Lines("..##..##", "##..##..", 2, 2), 2, false},
              {amRight, 2, 3, Lines(".###.###", "##.###.#", 2, 2), 3, false},
              {amRight, 2, 4, all, 4, true},
          });
}

// Vertical slats on a 4 x 8 control with D = 2: columns 0-1 hold even slats, columns 2-3 odd
// ones. amDown lays its bands at y = 0, 4, 8, amUp at y = 8, 4, 0.
TEST(CheckerBlinds, VerticalSlats)
{
    const std::string l = "##..", r = "..##", n = "....";
    Check(4, 8,
          {
              {amDown, 2, -1, {n, r, n, l, n, r, n, l}, -1, false},
              {amDown, 2, 1, {l, n, r, n, l, n, r, n}, 1, false},
              {amDown, 2, 2, {l, l, r, r, l, l, r, r}, 2, false},
              {amDown, 2, 4, Rows(8, "####"), 4, true},
              {amUp, 2, -1, {l, n, r, n, l, n, r, n}, -1, false},
              {amUp, 2, 1, {n, r, n, l, n, r, n, l}, 1, false},
              {amUp, 2, 2, {r, r, l, l, r, r, l, l}, 2, false},
              {amUp, 2, 3, {r, "####", l, "####", r, "####", l, "####"}, 3, false},
          });
}

// D at least the control's width: a single band; the even line is open at P = CW, the odd
// line (starting at x = -D) only from P > D, and whole at P = D + CW; the end is still 2D.
TEST(CheckerBlinds, SlatsLongerThanTheControl)
{
    const Rows evenOnly = Lines("####", "....", 5, 2);
    Check(4, 8,
          {
              {amLeft, 5, 4, {evenOnly.begin(), evenOnly.begin() + 8}, 4, false},
              {amLeft, 5, 5, {evenOnly.begin(), evenOnly.begin() + 8}, 5, false},
              {amLeft, 5, 6, {"####", "####", "####", "####", "####", "#...", "#...", "#..."}, 6, false},
              {amLeft, 5, 9, Rows(8, "####"), 9, false},
              {amLeft, 5, 10, Rows(8, "####"), 10, true},
          });
}

TEST(CheckerBlinds, DeltaAndProgressAtTheirLimits)
{
    const Rows all(4, "########");
    Check(8, 4,
          {
              // A thickness below 1 counts as 1: the end is P = 2.
              {amLeft, 0, 1, Lines("#.#.#.#.", ".#.#.#.#", 1, 4), 1, false},
              {amLeft, 0, 2, all, 2, true},
              {amUp, -7, 3, all, 2, true},
              {amDown, INT32_MIN, 2, all, 2, true},
              // 2D beyond the 32-bit range: no Progress reaches the end.
              {amLeft, INT32_MAX, INT32_MAX, all, INT32_MAX, false},
              {amRight, 1 << 30, INT32_MAX, all, INT32_MAX, false},
              {amRight, (1 << 30) - 1, INT32_MAX, all, INT32_MAX - 1, true},
              // Far below zero an even slat's rectangle reaches back over everything before it.
              {amLeft, 3, INT32_MIN, {"######..", "######..", "######..", "###....."}, INT32_MIN, false},
          });
}

// Reverse closes exactly what forward opens: at every P, the complement.
TEST(CheckerBlinds, ReverseIsTheComplementOfForward)
{
    auto picture = test::DistinctPicture(11, 7);
    for (TAnimationModifier m : {amLeft, amRight, amUp, amDown})
        for (std::int32_t d : {1, 2, 3, 5, 12})
            for (std::int32_t p = -2; p <= 2 * d + 1; ++p) {
                SCOPED_TRACE("modifier " + std::to_string(m) + ", D " + std::to_string(d) + ", P " + std::to_string(p));
                const Rows forward = MaskOf(Render(*picture, 11, 7, m, false, d, p), *picture);
                EXPECT_EQ(MaskOf(Render(*picture, 11, 7, m, true, d, p), *picture), test::Complement(forward));
            }
}

// The effect draws the slats of many bands together; this checks it against the plain walk
// over bands and slats with one canvas call per slat (tests/support/EffectReferences.h), on
// sizes that are not multiples of D and pictures smaller and larger than the control.
TEST(CheckerBlinds, SameFrameAsOneCallPerSlat)
{
    for (auto [w, h] : {std::array{7, 5}, std::array{10, 9}, std::array{3, 11}, std::array{16, 6}})
        for (auto [bw, bh] : {std::array{w, h}, std::array{4, 3}, std::array{w + 5, h + 2}}) {
            auto picture = test::DistinctPicture(bw, bh);
            for (TAnimationModifier m : {amLeft, amRight, amUp, amDown})
                for (bool reverse : {false, true})
                    for (std::int32_t d : {1, 2, 3, 4, 6, 13})
                        for (std::int32_t p : {-100, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 20, 26}) {
                            SCOPED_TRACE("control " + std::to_string(w) + " x " + std::to_string(h) + ", picture " +
                                         std::to_string(bw) + " x " + std::to_string(bh) + ", modifier " +
                                         std::to_string(m) + (reverse ? ", reverse" : ", forward") + ", D " +
                                         std::to_string(d) + ", P " + std::to_string(p));
                            const test::TFrameResult r = Render(*picture, w, h, m, reverse, d, p);
                            TBitmap expected;
                            expected.SetSize(w, h);
                            expected.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
                            expected.Canvas().FillRect(Rect(0, 0, w, h));
                            test::PaintCheckerBlindsBySlat(expected, *picture, w, h, m, reverse, d, std::min(p, 2 * d));
                            for (std::int32_t y = 0; y < h; ++y)
                                for (std::int32_t x = 0; x < w; ++x)
                                    ASSERT_EQ(r.At(x, y), expected.ScanLine(y)[x]) << "at " << x << ", " << y;
                        }
        }
}

// The demonstration program's preset (D = 5, Steps = 1) on its 446 x 75 control: 2D + 1 frames
// from P = 0 to 10, after the one at P = -1.
TEST(CheckerBlinds, DemoPresetAnimation)
{
    const TEffectPreset& preset = PresetFor(aoCheckerBlinds);
    auto picture = test::DemoLikePicture(446, 75);
    for (bool reverse : {false, true}) {
        int paints = 0;
        const test::TFrameResult r = test::PlayFromStart(preset.Steps, paints, [&](std::int32_t p) {
            return Render(*picture, 446, 75, amLeft, reverse, *preset.Delta, p);
        });
        EXPECT_EQ(paints, 12);
        EXPECT_EQ(r.Progress, 10);
    }
}

} // namespace
} // namespace trelvix
