#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;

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

} // namespace
} // namespace trelvix
