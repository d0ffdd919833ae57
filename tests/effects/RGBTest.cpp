#include <gtest/gtest.h>

#include "component/effects/PixelBufferFrame.h"
#include "tests/effects/PixelBufferFailure.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;

TFrameSetup RGBSetup(std::int32_t width, std::int32_t height, bool reverse, TRGBOrder order = coRGB)
{
    TFrameSetup setup = test::FrameSetup(aoRGB, width, height, amLeft, reverse);
    setup.RGBOrder = order;
    return setup;
}

// The channels of `colour` named by the first `count` letters of `order` ("GBR": green, blue,
// red); the others cleared.
std::uint32_t Keep(std::uint32_t colour, const std::string& order, int count)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < count; ++i)
        mask |= order[static_cast<std::size_t>(i)] == 'R' ? 0xFF0000u : order[static_cast<std::size_t>(i)] == 'G' ? 0x00FF00u : 0x0000FFu;
    return colour & mask;
}

struct TOrderName {
    TRGBOrder Order;
    const char* Letters;
};
constexpr TOrderName Orders[] = {{coRGB, "RGB"}, {coRBG, "RBG"}, {coGRB, "GRB"},
                                 {coGBR, "GBR"}, {coBRG, "BRG"}, {coBGR, "BGR"}};

// A picture taller than the part of the buffer recomputed at a time: every band of it loses
// the same channels.
TEST(RGB, PicturesOfManyBandsLoseTheSameChannelsEverywhere)
{
    const std::int32_t width = 1000, height = 2 * PixelBandRows(width) + 5;
    const auto picture = test::DistinctPicture(width, height);
    for (const TOrderName& order : {Orders[0], Orders[5]})
        for (const std::int32_t phase : {0, 1, 2}) {
            SCOPED_TRACE(std::string(order.Letters) + ", phase " + std::to_string(phase));
            const test::TFrameResult r = RenderFrame(*picture, RGBSetup(width, height, false, order.Order), phase);
            long mismatches = 0;
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x)
                    mismatches += r.Surface->ScanLine(y)[x] != Keep(picture->ScanLine(y)[x], order.Letters, phase);
            EXPECT_EQ(mismatches, 0);
        }
}

// Every phase of every order brings in the channels in the order's sequence, for every pixel
// of a picture of many colours; the frame has the picture's size.
TEST(RGB, EachPhaseKeepsTheFirstChannelsOfTheOrder)
{
    auto picture = test::DistinctPicture(5, 3);
    for (std::uint32_t y = 0; y < 3; ++y)  // all three channels nonzero and distinct
        for (std::uint32_t x = 0; x < 5; ++x)
            picture->ScanLine(static_cast<std::int32_t>(y))[x] = 0x1F5A83u + y * 0x203040u + x * 0x050709u;
    for (const TOrderName& order : Orders)
        for (std::int32_t phase = 0; phase <= 3; ++phase) {
            SCOPED_TRACE(std::string(order.Letters) + " phase " + std::to_string(phase));
            const test::TFrameResult r = RenderFrame(*picture, RGBSetup(5, 3, false, order.Order), phase);
            for (std::int32_t y = 0; y < 3; ++y)
                for (std::int32_t x = 0; x < 5; ++x)
                    ASSERT_EQ(r.At(x, y), Keep(picture->ScanLine(y)[x], order.Letters, phase)) << x << "," << y;
            EXPECT_EQ(r.Finished, phase == 3);
            EXPECT_EQ(r.Progress, phase);
        }
}

// Reverse walks the phases from the last to the first: its frame at P is the forward frame at
// 3 - P, for every order.
TEST(RGB, ReverseFrameIsTheForwardFrameOfTheOtherEnd)
{
    auto picture = test::DemoLikePicture(23, 9);
    for (const TOrderName& order : Orders)
        for (std::int32_t p = 0; p <= 3; ++p) {
            SCOPED_TRACE(std::string(order.Letters) + " P " + std::to_string(p));
            const test::TFrameResult reverse = RenderFrame(*picture, RGBSetup(23, 9, true, order.Order), p);
            const test::TFrameResult forward = RenderFrame(*picture, RGBSetup(23, 9, false, order.Order), 3 - p);
            for (std::int32_t y = 0; y < 9; ++y)
                for (std::int32_t x = 0; x < 23; ++x)
                    ASSERT_EQ(reverse.At(x, y), forward.At(x, y)) << x << "," << y;
            EXPECT_EQ(reverse.Finished, p == 3);
        }
}

// A grey shows in the colour of the first channel, then of the first two.
TEST(RGB, GreyComesInAsTheOrdersColours)
{
    struct Case {
        TRGBOrder Order;
        std::int32_t Progress;
        std::uint32_t Expected;
    };
    const Case cases[] = {
        {coRGB, 1, 0x800000}, {coRGB, 2, 0x808000},  // red, then yellow
        {coGBR, 1, 0x008000}, {coGBR, 2, 0x008080},  // green, then cyan
        {coBRG, 1, 0x000080}, {coBRG, 2, 0x800080},  // blue, then magenta
    };
    TBitmap picture;
    picture.SetSize(1, 1);
    picture.ScanLine(0)[0] = 0x808080;
    for (const Case& c : cases)
        EXPECT_EQ(RenderFrame(picture, RGBSetup(1, 1, false, c.Order), c.Progress).At(0, 0), c.Expected)
            << c.Order << " " << c.Progress;
}

// Frames of text pictures ('?' is black here), with the clamp of Progress: below 0 it becomes
// 0 without an end, from 3 on it becomes 3 with the end. The frame takes the picture's size,
// so a smaller picture leaves the rest of the control in the background and a larger one
// shows its top-left part.
TEST(RGB, Frames)
{
    struct Case {
        const char* Name;
        bool Reverse;
        std::int32_t Width, Height;
        std::int32_t Progress;
        Rows Expected;
        std::int32_t ProgressAfter;
        bool Finished;
    };
    const Case cases[] = {
        {"forward, before the first tick", false, 3, 3, -1, {"??.", "??.", "..."}, 0, false},
        {"forward, start", false, 3, 3, 0, {"??.", "??.", "..."}, 0, false},
        {"forward, end", false, 3, 3, 3, {"ab.", "cd.", "..."}, 3, true},
        {"forward, past the end", false, 3, 3, INT32_MAX, {"ab.", "cd.", "..."}, 3, true},
        {"forward, far before the start", false, 3, 3, INT32_MIN, {"??.", "??.", "..."}, 0, false},
        {"reverse, before the first tick", true, 3, 3, -1, {"ab.", "cd.", "..."}, 0, false},
        {"reverse, start", true, 3, 3, 0, {"ab.", "cd.", "..."}, 0, false},
        {"reverse, end", true, 3, 3, 3, {"??.", "??.", "..."}, 3, true},
        {"reverse, past the end", true, 3, 3, 17, {"??.", "??.", "..."}, 3, true},
        {"forward, larger picture", false, 1, 1, 3, {"a"}, 3, true},
        {"reverse, larger picture", true, 1, 1, 5, {"?"}, 3, true},
    };
    auto picture = PictureFromText({"ab", "cd"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::TFrameResult r = RenderFrame(*picture, RGBSetup(c.Width, c.Height, c.Reverse), c.Progress);
        EXPECT_EQ(r.Text(), c.Expected);
        if (c.Expected[0][0] == '?') {
            EXPECT_EQ(r.At(0, 0), 0u);
        }
        EXPECT_EQ(r.Progress, c.ProgressAfter);
        EXPECT_EQ(r.Finished, c.Finished);
    }
}

// With Steps = 2 the ticks bring P = 1 and then P = 3 (the end), when the first paint comes
// after the first tick. A paint before the first tick stores 0, and the ticks then count on
// from 0: P = 2, then 4 (stored as 3).
TEST(RGB, TwoStepsPerTick)
{
    struct Case {
        bool PaintBeforeFirstTick;
        std::vector<std::int32_t> Painted;  // P of each paint after a tick
    };
    const Case cases[] = {{false, {1, 3}}, {true, {2, 4}}};
    auto picture = PictureFromText({"a"});
    for (const Case& c : cases) {
        std::int32_t progress = -1;
        if (c.PaintBeforeFirstTick) {
            progress = RenderFrame(*picture, RGBSetup(1, 1, false), progress).Progress;
            EXPECT_EQ(progress, 0);
        }
        std::vector<std::int32_t> painted;
        bool finished = false;
        while (!finished && painted.size() < 10) {
            progress += 2;
            painted.push_back(progress);
            const test::TFrameResult r = RenderFrame(*picture, RGBSetup(1, 1, false), progress);
            progress = r.Progress;
            finished = r.Finished;
        }
        EXPECT_EQ(painted, c.Painted) << c.PaintBeforeFirstTick;
        EXPECT_EQ(progress, 3);
    }
}

// A channel order outside the enumeration draws as the first order instead of reading past
// the channel table.
TEST(RGB, OrderOutsideTheEnumerationDrawsAsTheFirstOrder)
{
    TBitmap picture;
    picture.SetSize(1, 1);
    picture.ScanLine(0)[0] = 0x405060;
    for (const int order : {6, 7})
        EXPECT_EQ(RenderFrame(picture, RGBSetup(1, 1, false, static_cast<TRGBOrder>(order)), 1).At(0, 0), 0x400000u)
            << order;
}

// The pixel buffer's errors leave the effect and reach the paint, which still shows the frame
// as far as it was drawn and keeps its clamp and end once the effect had changed the frame.
TEST(RGB, PixelBufferErrorsReachThePaint)
{
    const test::TFailureCase cases[] = {
        // Nothing is drawn and the frame keeps the control's size: Progress stays unclamped.
        {"get, before the first tick", test::PixelBufferFailure::GetFails, -1, "Unable to get bitmap.",
         {"...", "...", "..."}, -1, false},
        {"get, past the end", test::PixelBufferFailure::GetFails, 9, "Unable to get bitmap.",
         {"...", "...", "..."}, 9, false},
        // Only the bottom row reached the frame, which counts: the paint keeps its clamp.
        {"set, past the end", test::PixelBufferFailure::SetFails, 9, "Unable to set bitmap.",
         {"...", "cd.", "..."}, 3, true},
        {"set, before the first tick", test::PixelBufferFailure::SetFails, -1, "Unable to set bitmap.",
         {"...", "??.", "..."}, 0, false},
    };
    auto picture = PictureFromText({"ab", "cd"});
    test::ExpectPaintsUnderFailures(*picture, RGBSetup(3, 3, false), cases);
}

} // namespace
} // namespace trelvix
