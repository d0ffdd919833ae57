// Checkerboard: 3 x 3 dots on grids of spacing 32, 16, 8 and two interleaved 8-grids, then the
// whole picture; reverse plays the stages the other way and ends on the background.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "component/effects/Effects.h"
#include "component/presets/Presets.h"
#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::MaskOf;

test::TFrameResult Render(const TBitmap& picture, std::int32_t w, std::int32_t h, bool reverse, std::int32_t progress)
{
    // Modifier and Delta play no part.
    return test::RenderFrame(picture, test::FrameSetup(aoCheckerboard, w, h, amDown, reverse, 0), progress);
}

// The stages on an 18 x 10 control. Dots at x = 16 are cut by the control's right edge, dots
// at y = 8 by its bottom edge.
const Rows Nothing(10, std::string(18, '.'));
const Rows Everything(10, std::string(18, '#'));
const Rows Grid32 = {"###...............", "###...............", "###...............", "..................",
                     "..................", "..................", "..................", "..................",
                     "..................", ".................."};
const Rows Grid16 = {"###.............##", "###.............##", "###.............##", "..................",
                     "..................", "..................", "..................", "..................",
                     "..................", ".................."};
const Rows Grid8 = {"###.....###.....##", "###.....###.....##", "###.....###.....##", "..................",
                    "..................", "..................", "..................", "..................",
                    "###.....###.....##", "###.....###.....##"};
const Rows Checker = {"###.....###.....##", "###.....###.....##", "###.....###.....##", "..................",
                      "....###.....###...", "....###.....###...", "....###.....###...", "..................",
                      "###.....###.....##", "###.....###.....##"};

struct TStageCase {
    bool Reverse;
    std::int32_t Progress;
    const Rows* Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

TEST(Checkerboard, Stages)
{
    for (auto [bw, bh] : {std::pair{18, 10}, std::pair{40, 25}}) {
        auto picture = test::DistinctPicture(bw, bh);
        SCOPED_TRACE("picture " + std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()));
        const TStageCase cases[] = {
            {false, INT32_MIN, &Nothing, INT32_MIN, false},
            {false, -1, &Nothing, -1, false},
            {false, 0, &Grid32, 0, false},
            {false, 1, &Grid16, 1, false},
            {false, 2, &Grid8, 2, false},
            {false, 3, &Checker, 3, false},
            {false, 4, &Everything, 4, true},
            {false, 5, &Everything, 4, true},
            {false, INT32_MAX, &Everything, 4, true},
            {true, -1, &Nothing, -1, false},
            {true, 0, &Checker, 0, false},
            {true, 1, &Grid8, 1, false},
            {true, 2, &Grid16, 2, false},
            {true, 3, &Grid32, 3, false},
            {true, 4, &Nothing, 4, true},
            {true, 7, &Nothing, 4, true},
        };
        for (const TStageCase& c : cases) {
            SCOPED_TRACE(std::string(c.Reverse ? "reverse" : "forward") + ", P " + std::to_string(c.Progress));
            const test::TFrameResult r = Render(*picture, 18, 10, c.Reverse, c.Progress);
            test::ExpectOutcome(MaskOf(r, *picture), *c.Expected, r, c.ProgressAfter, c.Finished);
        }
    }
}

// Dots are placed only where their corner lies inside the picture; the last stage copies the
// control's area one to one, so the picture sits unscaled at the top-left corner.
TEST(Checkerboard, PictureSmallerThanTheControl)
{
    auto picture = test::PictureFromText({"abcdef", "ghijkl", "mnopqr", "stuvwx", "yzABCD"});
    const struct {
        bool Reverse;
        std::int32_t Progress;
        Rows Expected;
    } cases[] = {
        {false, 2, {"abc.....", "ghi.....", "mno.....", "........", "........", "........"}},
        {false, 3, {"abc.....", "ghi.....", "mno.....", "........", "....CD..", "........"}},
        {true, 0, {"abc.....", "ghi.....", "mno.....", "........", "....CD..", "........"}},
        {false, 4, {"abcdef..", "ghijkl..", "mnopqr..", "stuvwx..", "yzABCD..", "........"}},
        {true, 4, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Reverse ? "reverse" : "forward") + ", P " + std::to_string(c.Progress));
        EXPECT_EQ(Render(*picture, 8, 6, c.Reverse, c.Progress).Text(), c.Expected);
    }
}

// A grid whose offset is not inside the picture area draws nothing.
TEST(Checkerboard, OffsetGridNeedsRoomForItsFirstDot)
{
    auto picture = test::PictureFromText({"abcd", "efgh", "ijkl", "mnop", "qrst", "uvwx"});
    EXPECT_EQ(Render(*picture, 4, 6, false, 3).Text(),
              (Rows{"abc.", "efg.", "ijk.", "....", "....", "...."}));
}

// The demonstration program's preset (Steps = 1): paints at P = -1 to 4.
TEST(Checkerboard, DemoPresetAnimation)
{
    const TEffectPreset& preset = PresetFor(aoCheckerboard);
    auto picture = test::DemoLikePicture(446, 75);
    int paints = 0;
    const test::TFrameResult r = test::PlayFromStart(preset.Steps, paints, [&](std::int32_t p) {
        return Render(*picture, 446, 75, false, p);
    });
    EXPECT_EQ(paints, 6);
    EXPECT_EQ(r.Progress, 4);
}

// The grids go straight to the pixels; they must come out as one canvas copy per dot, rows
// from the top and dots from the left, makes them: on the control's frame (one colour) and
// on a frame of distinct pixels that a direct call may bring, with pictures and frames
// narrower, wider, shorter and taller than the dots' area.
TEST(Checkerboard, DotsMatchOneCanvasCopyPerDot)
{
    struct Case {
        std::int32_t pw, ph, cw, ch, fw, fh;
    } cases[] = {
        {70, 45, 70, 45, 70, 45}, {70, 45, 61, 38, 61, 38}, {50, 30, 67, 41, 67, 41},
        {70, 45, 66, 50, 60, 52}, {9, 9, 9, 9, 9, 9},       {300, 40, 300, 40, 300, 40},
        {80, 60, 66, 40, 75, 50},  // a frame larger than the control: the dots' area limits them
    };
    for (const Case& c : cases) {
        const auto picture = test::DistinctPicture(c.pw, c.ph);
        for (bool uniform : {true, false})
            for (bool reverse : {false, true})
                for (std::int32_t P = 0; P < 4; ++P) {
                    const auto start = test::DistinctPicture(c.fw, c.fh);
                    std::uint32_t* bits = start->Bits();
                    for (std::int32_t i = 0; i < c.fw * c.fh; ++i)
                        bits[i] ^= 0x400000u;
                    if (uniform)
                        start->Canvas().FillRect(Rect(0, 0, c.fw, c.fh));
                    TBitmap frame, expected;
                    frame.Assign(start.get());
                    expected.Assign(start.get());
                    std::int32_t progress = P;
                    TDrawContext context{frame, *picture, c.cw, c.ch, 0, amLeft, reverse, clBlack, coRGB, progress};
                    DrawCheckerboard(context);

                    const std::int32_t W = std::min(c.pw, c.cw), H = std::min(c.ph, c.ch);
                    auto grid = [&](std::int32_t g, std::int32_t o) {
                        test::PaintCheckerboardGridByDot(expected, *picture, W, H, g, o);
                    };
                    switch (reverse ? 3 - P : P) {
                    case 0: grid(32, 0); break;
                    case 1: grid(16, 0); break;
                    case 2: grid(8, 0); break;
                    default: grid(8, 0); grid(8, 4); break;
                    }
                    ASSERT_EQ(test::PixelsOf(frame), test::PixelsOf(expected))
                        << "picture " << c.pw << "x" << c.ph << " control " << c.cw << "x" << c.ch << " frame "
                        << c.fw << "x" << c.fh << (uniform ? " one colour" : " distinct") << " reverse " << reverse
                        << " P " << P;
                }
    }
}

} // namespace
} // namespace trelvix
