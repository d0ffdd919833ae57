#include <gtest/gtest.h>

#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;
using test::PixelsOf;

// 'o' is the picture's background: the colour of its pixel (0, 0). Lines paint it '#'.
const std::unique_ptr<TBitmap> Picture = PictureFromText({"ooAoo", "oBooo", "ooooC", "Dooox"});

TFrameSetup Bands(std::int32_t w, std::int32_t h, TAnimationModifier modifier, std::int32_t delta)
{
    TFrameSetup setup = test::FrameSetup(aoBands, w, h, modifier, false, delta);
    setup.Color = static_cast<TColor>(test::Ink('#'));
    return setup;
}

TEST(Bands, HandWorkedFrames)
{
    struct Case {
        const char* name;
        TFrameSetup setup;
        std::int32_t progress;
        Rows expected;
    } cases[] = {
        {"amRight P = 0: columns 0, 2, 4, never the last row", Bands(5, 4, amRight, 2), 0,
         {"#oAo#", "#B#o#", "#o#oC", "Dooox"}},
        {"amRight P = 1: columns 1, 3", Bands(5, 4, amRight, 2), 1, {"o#A#o", "oBo#o", "o#o#C", "Dooox"}},
        {"amRight P = 2 (the end) is P = 0 again", Bands(5, 4, amRight, 2), 2, {"#oAo#", "#B#o#", "#o#oC", "Dooox"}},
        {"amRight P = -1: columns -1, 1, 3", Bands(5, 4, amRight, 2), -1, {"o#A#o", "oBo#o", "o#o#C", "Dooox"}},
        {"amRight D = 3: columns 0, 3", Bands(5, 4, amRight, 3), 0, {"#oA#o", "#Bo#o", "#oo#C", "Dooox"}},
        {"amLeft D = 3: columns 4, 1, mirrored", Bands(5, 4, amLeft, 3), 0, {"o#Ao#", "oBoo#", "o#ooC", "Dooox"}},
        {"amLeft D = 3, P = 1: columns 3, 0", Bands(5, 4, amLeft, 3), 1, {"#oA#o", "#Bo#o", "#oo#C", "Dooox"}},
        {"amLeft P = -1: column 5 lies outside, then column 2", Bands(5, 4, amLeft, 3), -1,
         {"ooAoo", "oB#oo", "oo#oC", "Dooox"}},
        {"amDown: rows 0, 2, never the last column", Bands(5, 4, amDown, 2), 0, {"##A#o", "oBooo", "####C", "Dooox"}},
        {"amUp: rows 3, 1", Bands(5, 4, amUp, 2), 0, {"ooAoo", "#B##o", "ooooC", "D###x"}},
        {"amUp P = 1: rows 2, 0", Bands(5, 4, amUp, 2), 1, {"##A#o", "oBooo", "####C", "Dooox"}},
        {"D = 1: every column", Bands(5, 4, amRight, 1), 0, {"##A##", "#B###", "####C", "Dooox"}},
        {"D = 0 draws as D = 1", Bands(5, 4, amRight, 0), 0, {"##A##", "#B###", "####C", "Dooox"}},
        {"a negative D draws as D = 1", Bands(5, 4, amRight, -4), 0, {"##A##", "#B###", "####C", "Dooox"}},
        {"D wider than the picture: one line", Bands(5, 4, amRight, 9), 3, {"ooA#o", "oBo#o", "ooo#C", "Dooox"}},
        {"a control larger than the picture", Bands(7, 5, amRight, 2), 0,
         {"#oAo#..", "#B#o#..", "#o#oC..", "Dooox..", "......."}},
        {"a control smaller than the picture", Bands(3, 3, amRight, 2), 0, {"#oA", "#B#", "ooo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectOutcome(RenderFrame(*Picture, c.setup, c.progress), c.expected, c.progress, false);
    }
}

// Bands never reads Reverse.
TEST(Bands, ReverseDrawsTheSameFrames)
{
    for (TAnimationModifier modifier : {amLeft, amRight, amUp, amDown})
        for (std::int32_t progress : {-1, 0, 1}) {
            TFrameSetup setup = Bands(5, 4, modifier, 2);
            const Rows forward = RenderFrame(*Picture, setup, progress).Text();
            setup.Reverse = true;
            EXPECT_EQ(RenderFrame(*Picture, setup, progress).Text(), forward);
        }
}

// Finishes only past Delta and stores Delta: with Steps = 1 the paints run 0, 1, ..., D and the
// one at D + 1 draws the frame of P = D (lines at 0) once more.
TEST(Bands, FinishesPastDelta)
{
    const Rows atZero = RenderFrame(*Picture, Bands(5, 4, amRight, 2), 0).Text();
    struct Case {
        std::int32_t delta, progress;
        bool finished;
        std::int32_t after;
    } cases[] = {
        {2, 2, false, 2}, {2, 3, true, 2}, {2, INT32_MAX, true, 2}, {1, 1, false, 1}, {1, 2, true, 1},
        {0, 2, true, 1},  {-9, 2, true, 1},
    };
    for (const Case& c : cases) {
        const test::TFrameResult r = RenderFrame(*Picture, Bands(5, 4, amRight, c.delta), c.progress);
        EXPECT_EQ(r.Finished, c.finished) << c.delta << " " << c.progress;
        EXPECT_EQ(r.Progress, c.after) << c.delta << " " << c.progress;
        if (c.delta == 2 && c.finished) {
            EXPECT_EQ(r.Text(), atZero);
        }
    }
}

// The lines show only on pixels of exactly the top-left colour; the control's Color may be a
// system colour.
TEST(Bands, OnlyTheExactTopLeftColourTakesTheLineColour)
{
    auto picture = PictureFromText({"pq", "rs"});
    picture->ScanLine(1)[0] = test::Ink('p') ^ 1;  // one bit off the top-left colour
    TFrameSetup setup = Bands(2, 3, amRight, 1);
    const test::TFrameResult r = RenderFrame(*picture, setup, 0);
    EXPECT_EQ(r.At(0, 0), test::Ink('#'));
    EXPECT_EQ(r.At(0, 1), test::Ink('p') ^ 1);
    setup.Color = clBtnFace;
    EXPECT_EQ(RenderFrame(*picture, setup, 0).At(0, 0), ColorToRGB(clBtnFace));
}

// ---- Vertical lines are brush copied a band of rows at a time; the pixels must come out as
// with one brush copy per line (tests/support/EffectReferences.h).

TEST(Bands, TallLinesMatchOneBrushCopyPerLine)
{
    Rows rows;
    for (int y = 0; y < 150; ++y) {
        std::string row;
        for (int x = 0; x < 40; ++x)
            row += (x + 2 * y) % 3 == 0 ? 'o' : static_cast<char>('a' + (x * 7 + y) % 20);
        rows.push_back(row);
    }
    const auto picture = PictureFromText(rows);
    struct Size {
        std::int32_t w, h;
    };
    // Heights that are not a multiple of the rows copied at a time, controls larger and
    // smaller than the picture, controls of one or two rows (no line row at all), Delta 0,
    // negative and huge, Progress past the end and at the 32-bit limits.
    for (Size s : {Size{40, 150}, Size{25, 140}, Size{60, 200}, Size{40, 65}, Size{39, 9}, Size{41, 2},
                   Size{1, 1}, Size{3, 17}})
        for (TAnimationModifier modifier : {amLeft, amRight})
            for (std::int32_t delta : {1, 3, 7, 0, -5, 39, 1000000, INT32_MAX})
                for (std::int32_t progress : {-1, 0, 2, 8, 40, INT32_MIN, INT32_MAX}) {
                    const TFrameSetup setup = Bands(s.w, s.h, modifier, delta);
                    ASSERT_EQ(PixelsOf(*RenderFrame(*picture, setup, progress).Surface),
                              PixelsOf(*test::ReferenceSurface(*picture, setup, progress)))
                        << s.w << "x" << s.h << " modifier " << modifier << " delta " << delta << " progress "
                        << progress;
                }
}

} // namespace
} // namespace trelvix
