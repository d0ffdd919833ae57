// The animated WebP read back with libwebp's decoder: every frame's pixels and times.
#include <gtest/gtest.h>

#include "render/RenderErrors.h"
#include "render/WebPAnimation.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Fixtures.h"

namespace trelvix::render {
namespace {

using test::Decode;
using test::TDecodedFrame;

// Encodes small pictures with TWebPAnimation, decodes the bytes again and compares pixels and
// times, then checks which sizes and times are refused. This helper flattens a bitmap row by row
// into the order in which Decode lists pixels, so the two vectors compare directly. The order of
// calls is fixed: the constructor sets the canvas size, Add takes each picture with its start
// time, and Finish takes the end time of the last frame and returns the file.
std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap)
{
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return pixels;
}

TEST(WebPAnimation, EveryFrameComesBackExactlyAtItsTime)
{
    // Three different pictures, so frames that were swapped or repeated would not match.
    const auto a = test::DistinctPicture(7, 5);
    const auto b = test::DemoLikePicture(7, 5);
    const auto c = test::PictureFromText({"abcdefg", "hijklmn", "opqrstu", "vwxyz01", "2345678"});
    TWebPAnimation animation(7, 5);
    animation.Add(*a, 0);
    animation.Add(*b, 40);   // shown 40 ms after the first
    animation.Add(*c, 100);  // 60 ms after the second
    const std::string bytes = animation.Finish(130);

    // loops starts at -1 so that the 0 expected below can only have come from the decoder.
    int width = 0, height = 0, loops = -1;
    const std::vector<TDecodedFrame> frames = Decode(bytes, width, height, loops);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(loops, 0);  // for ever
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].Pixels, PixelsOf(*a));
    EXPECT_EQ(frames[1].Pixels, PixelsOf(*b));
    EXPECT_EQ(frames[2].Pixels, PixelsOf(*c));
    // Add takes starts but the decoder gives ends, so each frame ends where the next begins:
    // starts 0, 40 and 100 with Finish(130) give 40, 100 and 130.
    EXPECT_EQ(frames[0].EndMs, 40);
    EXPECT_EQ(frames[1].EndMs, 100);
    EXPECT_EQ(frames[2].EndMs, 130);
}

TEST(WebPAnimation, AFrameEqualToTheOneBeforeOnlyLengthensIt)
{
    const auto a = test::DistinctPicture(4, 3);
    const auto b = test::DemoLikePicture(4, 3);
    TWebPAnimation animation(4, 3);
    animation.Add(*a, 0);
    // The same picture again at 10 adds no frame: the first runs from 0 to 20, when the other
    // picture starts, and the second from 20 to 30.
    animation.Add(*a, 10);
    animation.Add(*b, 20);
    int width = 0, height = 0, loops = 0;
    const std::vector<TDecodedFrame> frames = Decode(animation.Finish(30), width, height, loops);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].EndMs, 20);
    EXPECT_EQ(frames[1].Pixels, PixelsOf(*b));
}

struct TWebPLimitCase {
    const char* Name;
    std::int32_t Width, Height;
    std::int64_t StartMs;
    std::string Message;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TWebPLimitCase& c, std::ostream* os) { *os << c.Name; }

class WebPLimits : public ::testing::TestWithParam<TWebPLimitCase> {};

TEST_P(WebPLimits, Refused)
{
    const TWebPLimitCase& c = GetParam();
    // The refusal may come from the constructor or from Add, and either passes. Only ERenderInput
    // is caught, and its text must contain Message, so a refusal for another reason fails.
    try {
        TWebPAnimation animation(c.Width, c.Height);
        TBitmap frame;
        frame.SetSize(c.Width, c.Height);
        animation.Add(frame, c.StartMs);
        ADD_FAILURE() << "accepted";
    } catch (const ERenderInput& e) {
        EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
}

// 16384 is one more than the 16383 pixels WebP allows on a side. 1 << 31 is 2147483648, one past
// the largest signed 32-bit value, and is shifted as 64 bits so that it does not overflow. The
// names become part of the test names, so they must be unique and have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebPLimits,
    ::testing::Values(TWebPLimitCase{"TooWide", 16384, 1, 0, "not 16384x1"},
                      TWebPLimitCase{"TooHigh", 1, 16384, 0, "not 1x16384"},
                      TWebPLimitCase{"Empty", 0, 5, 0, "not 0x5"},
                      TWebPLimitCase{"TooLong", 2, 2, std::int64_t{1} << 31, "lasts longer than"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace trelvix::render
