// Iris: a rectangle inset equally on all sides, opening from or closing to the centre.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "component/presets/Presets.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::PixelsOf;

test::TFrameResult Render(const TBitmap& picture, std::int32_t w, std::int32_t h, TAnimationModifier modifier,
                          bool reverse, std::int32_t progress)
{
    // Delta plays no part.
    return test::RenderFrame(picture, test::FrameSetup(aoIris, w, h, modifier, reverse, 0), progress);
}

struct TIrisCase {
    bool Covering;  // amRight/amDown (true) or amLeft/amUp (false)
    bool Reverse;
    std::int32_t Progress;
    Rows Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

// Runs every case with both modifiers of its variant, which draw alike.
void Check(const TBitmap& picture, std::int32_t w, std::int32_t h, const std::vector<TIrisCase>& cases)
{
    for (const TIrisCase& c : cases)
        for (TAnimationModifier m : c.Covering ? std::vector{amRight, amDown} : std::vector{amLeft, amUp}) {
            SCOPED_TRACE("modifier " + std::to_string(m) + (c.Reverse ? ", reverse" : ", forward") + ", P " +
                         std::to_string(c.Progress));
            test::ExpectOutcome(Render(picture, w, h, m, c.Reverse, c.Progress), c.Expected, c.ProgressAfter,
                                c.Finished);
        }
}

const Rows Picture = {"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"};
const Rows Blank(5, ".......");

// A 7 x 5 control: R = 2, and the centre line I(2) is row 2, columns 2 to 4.
TEST(Iris, SameSizeAsTheControl)
{
    auto picture = test::PictureFromText(Picture);
    const Rows centre = {".......", ".......", "..qrs..", ".......", "......."};
    const Rows inset1 = {".......", ".ijklm.", ".pqrst.", ".wxyzA.", "......."};
    const Rows ring1 = {"abcdefg", "h.....n", "o.....u", "v.....B", "CDEFGHI"};
    Check(*picture, 7, 5,
          {
              // I(3) is reversed vertically by one row: the single pixel (3, 2).
              {false, false, -1, {".......", ".......", "...r...", ".......", "......."}, -1, false},
              {false, false, 0, centre, 0, false},
              {false, false, 1, inset1, 1, false},
              {false, false, 2, Picture, 2, true},
              {false, false, 9, Picture, 2, true},
              {true, false, -1, Blank, -1, false},
              {true, false, 0, Blank, 0, false},
              {true, false, 1, ring1, 1, false},
              {true, false, 2, Picture, 2, true},
              {false, true, -1, Picture, -1, false},
              {false, true, 0, Picture, 0, false},
              {false, true, 1, inset1, 1, false},
              {false, true, 2, Blank, 2, true},
              {false, true, INT32_MAX, Blank, 2, true},
              {true, true, -1, {"abcdefg", "hijklmn", "opq.stu", "vwxyzAB", "CDEFGHI"}, -1, false},
              {true, true, 0, {"abcdefg", "hijklmn", "op...tu", "vwxyzAB", "CDEFGHI"}, 0, false},
              {true, true, 1, ring1, 1, false},
              {true, true, 2, Blank, 2, true},
              // Far below zero the inset rectangle covers everything, reversed or not.
              {false, false, INT32_MIN, Picture, INT32_MIN, false},
              {true, false, INT32_MIN, Blank, INT32_MIN, false},
              {true, true, INT32_MIN, Blank, INT32_MIN, false},
          });
}

// R comes from the control (9 x 9: R = 4) while the picture area is only 5 x 3: the opening
// rectangle starts reversed, narrows to nothing and then opens to the picture's edges.
TEST(Iris, PictureSmallerThanTheControl)
{
    auto picture = test::PictureFromText({"abcde", "fghij", "klmno"});
    auto frame = [](Rows top) {
        top.resize(9, ".........");
        return top;
    };
    Check(*picture, 9, 9,
          {
              {false, false, 0, frame({".bcd.....", ".ghi.....", ".lmn....."}), 0, false},
              {false, false, 1, frame({"..c......", "..h......", "..m......"}), 1, false},
              {false, false, 2, frame({".........", "..h......"}), 2, false},
              {false, false, 3, frame({".........", ".ghi....."}), 3, false},
              {false, false, 4, frame({"abcde....", "fghij....", "klmno...."}), 4, true},
              {true, false, 3, frame({"ab.de....", "fg.ij....", "kl.no...."}), 3, false},
              {true, true, 4, frame({}), 4, true},
          });
}

// A control less than two pixels wide: R = 0, so every paint from P = 0 on is the last.
TEST(Iris, ControlTooNarrowForAnyStep)
{
    auto picture = test::PictureFromText(Picture);
    const Rows column = {"a", "h", "o", "v", "C"};
    const Rows blank = {".", ".", ".", ".", "."};
    Check(*picture, 1, 5,
          {
              {false, false, 0, column, 0, true},
              {true, false, 0, column, 0, true},
              {false, true, 0, blank, 0, true},
              {true, true, 3, blank, 0, true},
          });
}

// Apart from its two ends (checked above) the reverse frame at P is the forward frame at R - P.
TEST(Iris, ReverseIsForwardPlayedBackwards)
{
    for (auto [w, h, bw, bh] : {std::array{13, 9, 13, 9}, std::array{12, 10, 20, 20}, std::array{14, 11, 6, 4}}) {
        auto picture = test::DistinctPicture(bw, bh);
        const std::int32_t R = std::min(w, h) / 2;
        for (TAnimationModifier m : {amLeft, amRight, amUp, amDown}) {
            const bool covering = m == amRight || m == amDown;
            for (std::int32_t p = covering ? 1 : 0; p <= (covering ? R : R - 1); ++p) {
                SCOPED_TRACE("control " + std::to_string(w) + " x " + std::to_string(h) + ", modifier " +
                             std::to_string(m) + ", P " + std::to_string(p));
                EXPECT_EQ(PixelsOf(Render(*picture, w, h, m, true, p)), PixelsOf(Render(*picture, w, h, m, false, R - p)));
            }
        }
    }
}

// The demonstration program's preset (Steps = 1) on its 446 x 75 control: R = 37, so paints at
// P = -1 to 37.
TEST(Iris, DemoPresetAnimation)
{
    const TEffectPreset& preset = PresetFor(aoIris);
    auto picture = test::DemoLikePicture(446, 75);
    int paints = 0;
    const test::TFrameResult r = test::PlayFromStart(preset.Steps, paints, [&](std::int32_t p) {
        return Render(*picture, 446, 75, amLeft, false, p);
    });
    EXPECT_EQ(paints, 39);
    EXPECT_EQ(r.Progress, 37);
}

} // namespace
} // namespace trelvix
