#include <gtest/gtest.h>

#include <algorithm>

#include "component/effects/Effects.h"
#include "component/effects/PixelBufferFrame.h"
#include "tests/effects/PixelBufferFailure.h"
#include "tests/support/EffectReferences.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;

TFrameSetup FadeSetup(std::int32_t width, std::int32_t height, bool reverse)
{
    return test::FrameSetup(aoFade, width, height, amLeft, reverse);
}

using test::ReferenceFadeChannel;

// Checks the effect against the plain arithmetic (ReferenceFadeChannel) for every reference
// value and every pixel value of each channel at the given progress values. The picture is one row: the reference pixel, then the
// greys 0 to 255; the reference's three channels differ, so that each channel is checked
// against its own reference value.
void ExpectEveryByteAsPlainArithmetic(const std::vector<std::int64_t>& progresses, bool reverse)
{
    TBitmap picture;
    picture.SetSize(257, 1);
    for (std::uint32_t v = 0; v < 256; ++v)
        picture.ScanLine(0)[v + 1] = v * 0x010101u;
    std::vector<std::uint8_t> plain(256 * 256);  // [ref * 256 + px]
    long mismatches = 0;
    std::string first;
    for (const std::int64_t p : progresses) {
        for (int ref = 0; ref < 256; ++ref)
            for (int px = 0; px < 256; ++px)
                plain[static_cast<std::size_t>(ref * 256 + px)] = ReferenceFadeChannel(ref, px, p, reverse);
        for (int a = 0; a < 256; ++a) {
            const int refs[3] = {a ^ 0x5A, 255 - a, a};  // blue, green, red
            picture.ScanLine(0)[0] = static_cast<std::uint32_t>(refs[2] << 16 | refs[1] << 8 | refs[0]);
            std::int32_t progress = static_cast<std::int32_t>(p);
            TBitmap frame;
            TDrawContext context{frame, picture, 257, 1, 1, amLeft, reverse, clBlack, coRGB, progress};
            DrawFade(context);
            for (int px = 0; px < 256; ++px) {
                const std::uint32_t got = frame.ScanLine(0)[px + 1];
                for (int channel = 0; channel < 3; ++channel) {
                    const auto byte = static_cast<std::uint8_t>(got >> (8 * channel));
                    const std::uint8_t want = plain[static_cast<std::size_t>(refs[channel] * 256 + px)];
                    if (byte != want && mismatches++ == 0)
                        first = "P " + std::to_string(p) + ", channel " + std::to_string(channel) + ", ref " +
                                std::to_string(refs[channel]) + ", px " + std::to_string(px) + ": got " +
                                std::to_string(byte) + ", want " + std::to_string(want);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

std::vector<std::int64_t> AnimationProgresses()
{
    std::vector<std::int64_t> all;
    for (std::int64_t p = -1; p <= 255; ++p)
        all.push_back(p);
    return all;
}

// With each code of the row blend (BlendRow).
TEST(Fade, EveryByteFadingInIsThePlainArithmetic)
{
    test::ForEachVectorCode([] { ExpectEveryByteAsPlainArithmetic(AnimationProgresses(), false); });
}

TEST(Fade, EveryByteFadingOutIsThePlainArithmetic)
{
    test::ForEachVectorCode([] { ExpectEveryByteAsPlainArithmetic(AnimationProgresses(), true); });
}

// Far below -1 the product of a channel difference and P leaves 32 bits (from
// |P| > 2^31 / 255); it is then formed in 64 bits, without overflow.
TEST(Fade, ProgressFarBelowTheStartFollowsTheSameArithmetic)
{
    const std::vector<std::int64_t> progresses = {-2,       -128,     -1000,     -8421504,
                                                  -8421505, -8421506, INT32_MIN + 1, INT32_MIN};
    ExpectEveryByteAsPlainArithmetic(progresses, false);
    ExpectEveryByteAsPlainArithmetic(progresses, true);
}

// The channel values the fade is known to give, on a one-row picture whose first pixel is
// the reference and whose second pixel shows the result.
TEST(Fade, WorkedChannelValues)
{
    struct Case {
        std::uint32_t Reference, Pixel;
        std::int32_t Progress;
        bool Reverse;
        std::uint32_t Expected;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 128, false, 0x808080},   // 255 * 128 / 255 = 128 exactly
        {0xFFFFFF, 0x000000, 128, false, 0x7F7F7F},   // 255 - 128 = 127
        {0xFFFFFF, 0x000000, -1, false, 0x000000},    // 255 + 1 = 256, low 8 bits 0
        {0x000000, 0xFFFFFF, -1, false, 0xFFFFFF},    // 0 - 1 = -1, low 8 bits 255
        {0x000000, 0xFFFFFF, 128, true, 0x7F7F7F},    // 255 - 255 * 128 / 255
        {0xFF0000, 0x00FF00, 0, false, 0xFF0000},     // P = 0 forward: the reference colour
        {0xFF0000, 0x00FF00, 0, true, 0x00FF00},      // P = 0 reverse: the pixel
        {0x102030, 0x405060, 255, false, 0x405060},   // the end forward: the pixel
        {0x102030, 0x405060, 255, true, 0x102030},    // the end reverse: the reference colour
        {0x000000, 0x0000FF, 1, false, 0x000001},     // 255 / 255
        {0x000000, 0x0000FF, 127, false, 0x00007F},   // 127
        {0x000000, 0x000001, 127, false, 0x000000},   // 127 / 255 rounds down
        {0x000000, 0x000001, 128, false, 0x000001},   // 128 / 255 rounds up
    };
    for (const Case& c : cases) {
        TBitmap picture;
        picture.SetSize(2, 1);
        picture.ScanLine(0)[0] = c.Reference;
        picture.ScanLine(0)[1] = c.Pixel;
        const test::TFrameResult r = RenderFrame(picture, FadeSetup(2, 1, c.Reverse), c.Progress);
        EXPECT_EQ(r.At(1, 0), c.Expected) << std::hex << c.Reference << " " << c.Pixel << std::dec << " P "
                                          << c.Progress << " reverse " << c.Reverse;
        EXPECT_EQ(r.At(0, 0), c.Reference);
    }
}

// A picture taller than the part of the buffer recomputed at a time comes out as from one
// buffer of the whole picture: every pixel faded against the bottom-left one.
TEST(Fade, PicturesOfManyBandsFadeEveryPixelAgainstTheBottomLeftOne)
{
    const std::int32_t width = 1000, height = 2 * PixelBandRows(width) + 5;
    const auto picture = test::DistinctPicture(width, height);
    const std::uint32_t ref = picture->ScanLine(height - 1)[0];
    for (const bool reverse : {false, true})
        for (const std::int32_t progress : {-1, 0, 100, 255}) {
            SCOPED_TRACE(std::string(reverse ? "out" : "in") + ", P " + std::to_string(progress));
            const test::TFrameResult r = RenderFrame(*picture, FadeSetup(width, height, reverse), progress);
            long mismatches = 0;
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    const std::uint32_t px = picture->ScanLine(y)[x];
                    std::uint32_t want = 0;
                    for (int shift : {0, 8, 16})
                        want |= std::uint32_t{ReferenceFadeChannel(ref >> shift & 0xFF, px >> shift & 0xFF, progress, reverse)}
                                << shift;
                    mismatches += r.Surface->ScanLine(y)[x] != want;
                }
            EXPECT_EQ(mismatches, 0);
        }
}

// When the frame does not take a band, the bands above it are not written: the frame keeps
// its background there.
TEST(Fade, AFailedBandLeavesTheRestOfTheFrameInTheBackground)
{
    const std::int32_t width = 1000, height = 2 * PixelBandRows(width) + 5;
    const auto picture = test::DistinctPicture(width, height);
    const TFrameSetup setup = FadeSetup(width, height, true);
    test::TPaintWithError paint;
    {
        test::PixelBufferFailure failure(test::PixelBufferFailure::SetFails);  // one row per call
        paint = test::PaintCatching(*picture, setup, 0);
    }
    EXPECT_EQ(paint.Message, "Unable to set bitmap.");
    const TBitmap& shown = *paint.Frame.Surface;
    EXPECT_TRUE(std::equal(shown.ScanLine(height - 1), shown.ScanLine(height - 1) + width,
                           picture->ScanLine(height - 1)))
        << "the bottom row, faded out at P 0, is the picture's";
    long background = 0;
    for (std::int32_t y = 0; y < height - 1; ++y)
        background += std::count(shown.ScanLine(y), shown.ScanLine(y) + width, static_cast<std::uint32_t>(setup.Background));
    EXPECT_EQ(background, static_cast<long>(width) * (height - 1));
}

// Frames of text pictures. The reference colour is the bottom-left pixel ('c' below), not the
// top-left one; the frame takes the picture's size, so a smaller picture leaves the rest of
// the control in the background and a larger one shows its top-left part.
TEST(Fade, Frames)
{
    struct Case {
        const char* Name;
        Rows Picture;
        std::int32_t Width, Height;
        bool Reverse;
        std::int32_t Progress;
        Rows Expected;
        std::int32_t ProgressAfter;
        bool Finished;
    };
    const Rows small = {"ab", "cd"};
    const Rows large = {"abcd", "efgh", "ijkl"};
    const Case cases[] = {
        {"in, start", small, 3, 3, false, 0, {"cc.", "cc.", "..."}, 0, false},
        {"in, before the first tick", small, 3, 3, false, -1, {"cc.", "cc.", "..."}, -1, false},
        {"in, end", small, 3, 3, false, 255, {"ab.", "cd.", "..."}, 255, true},
        {"in, past the end", small, 3, 3, false, 1000, {"ab.", "cd.", "..."}, 255, true},
        {"out, start", small, 3, 3, true, 0, {"ab.", "cd.", "..."}, 0, false},
        {"out, before the first tick", small, 3, 3, true, -1, {"ab.", "cd.", "..."}, -1, false},
        {"out, end", small, 3, 3, true, 255, {"cc.", "cc.", "..."}, 255, true},
        {"out, past the end", small, 3, 3, true, INT32_MAX, {"cc.", "cc.", "..."}, 255, true},
        {"in, larger picture, start", large, 2, 2, false, 0, {"ii", "ii"}, 0, false},
        {"in, larger picture, end", large, 2, 2, false, 255, {"ab", "ef"}, 255, true},
        {"out, larger picture, end", large, 2, 2, true, 255, {"ii", "ii"}, 255, true},
        // 'A' (65) as reference and 'a' (97): 32 * 51 / 255 = 6.4.
        {"in, midway", {"a", "A"}, 1, 2, false, 51, {"G", "A"}, 51, false},   // 65 + 6.4
        {"out, midway", {"a", "A"}, 1, 2, true, 51, {"[", "A"}, 51, false},   // 97 - 6.4
        {"in, one before the end", {"a", "A"}, 1, 2, false, 254, {"a", "A"}, 254, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto picture = PictureFromText(c.Picture);
        const test::TFrameResult r = RenderFrame(*picture, FadeSetup(c.Width, c.Height, c.Reverse), c.Progress);
        EXPECT_EQ(r.Text(), c.Expected);
        EXPECT_EQ(r.Progress, c.ProgressAfter);
        EXPECT_EQ(r.Finished, c.Finished);
    }
}

// Plays from Start (P = -1) with a paint after every tick and counts the ticks to the end.
TEST(Fade, TicksToTheEnd)
{
    struct Case {
        std::int32_t Steps;
        int Ticks;
        std::int32_t LastProgress;  // P of the last paint, before the paint stores 255
    };
    const Case cases[] = {{1, 256, 255}, {10, 26, 259}, {255, 2, 509}, {256, 1, 255}};
    auto picture = PictureFromText({"a"});
    for (const Case& c : cases) {
        std::int32_t progress = -1;
        int ticks = 0;
        test::TFrameResult r;
        do {
            progress += c.Steps;
            ++ticks;
            const std::int32_t before = progress;
            r = RenderFrame(*picture, FadeSetup(1, 1, false), progress);
            progress = r.Progress;
            if (r.Finished) {
                EXPECT_EQ(before, c.LastProgress) << "steps " << c.Steps;
            }
        } while (!r.Finished && ticks < 1000);
        EXPECT_EQ(ticks, c.Ticks) << "steps " << c.Steps;
        EXPECT_EQ(progress, 255);
    }
}

// The pixel buffer's errors leave the effect and reach the paint, which still shows the frame
// as far as it was drawn and keeps its clamp and end once the effect had changed the frame.
TEST(Fade, PixelBufferErrorsReachThePaint)
{
    const test::TFailureCase cases[] = {
        // Nothing is drawn and the frame keeps the control's size: Progress stays, no end.
        {"get", test::PixelBufferFailure::GetFails, 300, "Unable to get bitmap.", {"...", "...", "..."}, 300, false},
        // Only the bottom row reached the frame, which counts: the paint keeps its end.
        {"set", test::PixelBufferFailure::SetFails, 300, "Unable to set bitmap.", {"...", "cd.", "..."}, 255, true},
        {"set, start", test::PixelBufferFailure::SetFails, 0, "Unable to set bitmap.", {"...", "cc.", "..."}, 0, false},
    };
    auto picture = PictureFromText({"ab", "cd"});
    test::ExpectPaintsUnderFailures(*picture, FadeSetup(3, 3, false), cases);
    // The conversions work again afterwards.
    EXPECT_EQ(RenderFrame(*picture, FadeSetup(3, 3, false), 255).Text(), (Rows{"ab.", "cd.", "..."}));
}

} // namespace
} // namespace trelvix
