#include <gtest/gtest.h>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"
#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;
using test::PixelsOf;

const std::unique_ptr<TBitmap> Letters = PictureFromText({"abcd", "efgh", "ijkl", "mnop", "qrst", "uvwx"});

TFrameSetup Wave(std::int32_t w, std::int32_t h, std::int32_t delta)
{
    TFrameSetup setup;
    setup.Width = w;
    setup.Height = h;
    setup.Operation = aoWave;
    setup.Delta = delta;
    return setup;
}

// Hand-worked frames. With Delta = 30 the shifts of the angles -1, 0, 1, 2, 3 are -1, 0, 1
// (30 sin 1 = 0.52), 1 and 2. Each column shows picture rows 0 to CH - 2 from its shift on.
TEST(Wave, HandWorkedFrames)
{
    struct Case {
        const char* name;
        TFrameSetup setup;
        std::int32_t progress;
        Rows expected;
    } cases[] = {
        {"P = 0: shifts 0, 1, 1, 2", Wave(4, 6, 30), 0, {"a...", "ebc.", "ifgd", "mjkh", "qnol", ".rsp"}},
        {"P = -1: shifts -1, 0, 1, 1", Wave(4, 6, 30), -1, {"eb..", "ifcd", "mjgh", "qnkl", ".rop", "..st"}},
        {"a negative amplitude turns the wave over", Wave(4, 6, -30), 1,
         {"efkl", "ijop", "mnst", "qr..", "....", "...."}},
        {"amplitude 0: still one row short", Wave(4, 6, 0), 100, {"abcd", "efgh", "ijkl", "mnop", "qrst", "...."}},
        {"a control wider and taller than the picture", Wave(6, 8, 30), 0,
         {"a.....", "ebc...", "ifgd..", "mjkh..", "qnol..", "ursp..", ".vwt..", "...x.."}},
        {"a control smaller than the picture", Wave(3, 4, 30), 0, {"a..", "ebc", "ifg", ".jk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectOutcome(RenderFrame(*Letters, c.setup, c.progress), c.expected, c.progress, false);
    }
}

// Wave reads neither Reverse nor Modifier.
TEST(Wave, ReverseAndModifierPlayNoPart)
{
    const Rows plain = RenderFrame(*Letters, Wave(4, 6, 30), 0).Text();
    for (TAnimationModifier modifier : {amLeft, amRight, amUp, amDown})
        for (bool reverse : {false, true}) {
            TFrameSetup setup = Wave(4, 6, 30);
            setup.Modifier = modifier;
            setup.Reverse = reverse;
            EXPECT_EQ(RenderFrame(*Letters, setup, 0).Text(), plain);
        }
}

TEST(Wave, FinishesAt359)
{
    const auto picture = test::DistinctPicture(30, 20);
    const TFrameSetup setup = Wave(30, 20, 6);
    const test::TEndCase cases[] = {{358, false, 358}, {359, true, 359}, {5000, true, 359}, {INT32_MAX, true, 359}};
    test::ExpectEndCases(*picture, setup, 359, cases);
}

// The demonstration program's preset: Delta 10, Steps 10, 446 x 75. The paint at P = 359, the
// 36th tick, finishes. At P = 0 column 90 is 10 pixels lower and column 270 10 pixels higher,
// and the last row shows the background wherever a column is not lowered.
TEST(Wave, DemonstrationPreset)
{
    const auto picture = test::DistinctPicture(446, 75);
    const TFrameSetup setup = Wave(446, 75, 10);
    int ticks = 0;
    std::int32_t progress = -1;
    for (; progress < 1000; progress += 10, ++ticks)
        if (RenderFrame(*picture, setup, progress).Finished)
            break;
    EXPECT_EQ(progress, 359);
    EXPECT_EQ(ticks, 36);

    const test::TFrameResult r = RenderFrame(*picture, setup, 0);
    const auto pictureAt = [&](std::int32_t x, std::int32_t y) { return picture->ScanLine(y)[x]; };
    const std::uint32_t background = test::Ink('.');
    for (std::int32_t y = 0; y < 75; ++y) {
        EXPECT_EQ(r.At(0, y), y < 74 ? pictureAt(0, y) : background) << y;
        EXPECT_EQ(r.At(90, y), y < 10 ? background : pictureAt(90, y - 10)) << y;
        EXPECT_EQ(r.At(180, y), y < 74 ? pictureAt(180, y) : background) << y;
        EXPECT_EQ(r.At(270, y), y < 64 ? pictureAt(270, y + 10) : background) << y;
    }
}

// ---- Runs of equal shift are copied together, a band of rows at a time; the pixels must
// come out as with one copy per column.

TEST(Wave, ColumnsMatchOneCopyPerColumn)
{
    struct Size {
        std::int32_t w, h;
    };
    // Odd widths and widths past one or more 256-column groups; a frame above 128K pixels
    // (the size from which rows are prefetched); a control taller than the picture.
    const Size pictures[] = {{200, 150}, {13, 7}, {400, 300}, {640, 300}};
    const Size controls[] = {{200, 150}, {50, 9}, {380, 140}, {1, 1}, {257, 31}, {600, 260}, {3, 2}};
    const std::int32_t deltas[] = {1, 10, -7, 0, 9, 140, 1000000, INT32_MAX, INT32_MIN};
    const std::int32_t progresses[] = {-1, 0, 93, 359, INT32_MIN, INT32_MAX - 100};
    for (const Size& p : pictures) {
        const auto picture = test::DistinctPicture(p.w, p.h);
        for (const Size& s : controls)
            for (std::int32_t delta : deltas)
                for (std::int32_t progress : progresses) {
                    const TFrameSetup setup = Wave(s.w, s.h, delta);
                    const auto expected = test::ReferenceSurface(*picture, setup, progress);
                    ASSERT_EQ(PixelsOf(*RenderFrame(*picture, setup, progress).Surface), PixelsOf(*expected))
                        << "picture " << p.w << "x" << p.h << " control " << s.w << "x" << s.h << " delta " << delta
                        << " progress " << progress;
                }
    }
}

// Spans whose shift moves them wholly out of the frame break the row of spans into pieces;
// wide and narrow spans alternate; and a picture of a distinct colour per pixel shows any
// pixel copied from the wrong place or written past a span's edge.
TEST(Wave, BrokenAndUnevenRunsMatchOneCopyPerColumn)
{
    const auto picture = test::DistinctPicture(530, 90);
    struct Setup {
        std::int32_t w, h, delta;
    } setups[] = {{530, 40, 45}, {530, 40, 39}, {529, 90, 2}, {300, 12, 12}, {77, 5, 6}, {530, 2, 1}};
    for (const Setup& c : setups)
        for (std::int32_t progress : {-1, 0, 17, 200, 358}) {
            const TFrameSetup setup = Wave(c.w, c.h, c.delta);
            ASSERT_EQ(PixelsOf(*RenderFrame(*picture, setup, progress).Surface),
                      PixelsOf(*test::ReferenceSurface(*picture, setup, progress)))
                << c.w << "x" << c.h << " delta " << c.delta << " progress " << progress;
        }
}

// A frame that is not one colour (only a direct call gives one: frames are filled before
// an effect draws) keeps its pixels wherever no column's copy lies: above and below the
// shifted columns and past the picture's right edge.
TEST(Wave, AFrameOfManyColoursKeepsItsPixelsOutsideTheColumns)
{
    const auto picture = test::DistinctPicture(300, 40);
    struct Setup {
        std::int32_t w, h, delta;
    } setups[] = {{300, 40, 10}, {320, 30, 45}, {290, 41, -3}, {530, 12, 12}};
    for (const Setup& c : setups)
        for (std::int32_t progress : {-1, 0, 100, 358}) {
            const auto start = test::DistinctPicture(c.w, c.h);
            std::uint32_t* bits = start->Bits();
            for (std::int32_t i = 0; i < c.w * c.h; ++i)
                bits[i] ^= 0x400000u;
            TBitmap frame, expected;
            frame.Assign(start.get());
            expected.Assign(start.get());
            std::int32_t p = progress;
            TDrawContext context{frame, *picture, c.w, c.h, c.delta, amLeft, false, clBlack, coRGB, p};
            DrawWave(context);

            test::PaintWaveByColumn(expected, *picture, c.w, c.h, c.delta, progress);
            ASSERT_EQ(PixelsOf(frame), PixelsOf(expected))
                << c.w << "x" << c.h << " delta " << c.delta << " progress " << progress;
        }
}

} // namespace
} // namespace trelvix
