// Filtered stretching (Smooth): the effects that shrink the picture show the average of what a
// shrunk area covers. A picture of two greys, 0x80 and 0x7F in every channel, in a pattern of
// no period, shows the fault of the classic rule plainly: their AND is black, a colour that
// lies outside the range of every area it stands for; the average never leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>

#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

constexpr std::uint32_t Light = 0x808080, Dark = 0x7F7F7F;

const TBitmap& Greys()
{
    static const std::unique_ptr<TBitmap> picture = [] {
        auto p = std::make_unique<TBitmap>();
        p->SetSize(40, 24);
        std::mt19937 random(29);
        for (std::int32_t y = 0; y < p->Height(); ++y)
            for (std::int32_t x = 0; x < p->Width(); ++x)
                p->Canvas().SetPixels(x, y, random() % 2 ? Light : Dark);
        return p;
    }();
    return *picture;
}

// The colours of every frame of the run from -1 to the end.
std::set<std::uint32_t> ColoursOfARun(int operation, TAnimationModifier modifier, std::int32_t delta, bool smooth)
{
    test::TFrameSetup setup;
    setup.Width = Greys().Width();
    setup.Height = Greys().Height();
    setup.Operation = operation;
    setup.Modifier = modifier;
    setup.Delta = delta;
    setup.Background = static_cast<TColor>(Light);
    setup.Smooth = smooth;
    std::set<std::uint32_t> colours;
    for (std::int32_t p = -1; p < 400; ++p) {
        const test::TFrameResult r = test::RenderFrame(Greys(), setup, p);
        const std::uint32_t* bits = r.Surface->Bits();
        colours.insert(bits, bits + static_cast<std::size_t>(r.Surface->Width()) * r.Surface->Height());
        if (r.Finished)
            break;
    }
    return colours;
}

TEST(Smooth, ShrunkAreasStayWithinTheColoursTheyCover)
{
    struct Case {
        const char* Name;
        int Operation;
        TAnimationModifier Modifier;
        std::int32_t Delta;
    };
    const Case cases[] = {
        {"Zoom", aoZoom, amLeft, 10},
        {"Mosaic", aoMosaic, amLeft, 4},
        {"Twister", aoTwister, amLeft, 7},
        {"Twister by rows", aoTwister, amUp, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        const std::set<std::uint32_t> smooth = ColoursOfARun(k.Operation, k.Modifier, k.Delta, true);
        for (std::uint32_t colour : smooth)
            EXPECT_TRUE(colour == Light || colour == Dark) << std::hex << colour;
        // The classic rule shows the fault on the same run.
        EXPECT_TRUE(ColoursOfARun(k.Operation, k.Modifier, k.Delta, false).count(0)) << "no black without Smooth";
    }
}

// A photo-like picture (three gradients with a little noise: neighbours close, never equal)
// shrunk to sizes of whole, fractional and tiny ratios: every channel of every pixel lies within
// that channel's range over the area the pixel stands for (its proportional share of the
// picture, widened by a pixel on each side for the spans' rounding). The classic copy, on the
// same picture, leaves that range (the AND of 0x7F and 0x80 is 0).
int ChannelsOutsideTheirAreas(bool smooth, std::int32_t w, std::int32_t h)
{
    TBitmap picture;
    picture.SetSize(97, 61);
    std::mt19937 random(2029);
    const std::int32_t sw = picture.Width(), sh = picture.Height();
    for (std::int32_t y = 0; y < sh; ++y)
        for (std::int32_t x = 0; x < sw; ++x) {
            const auto channel = [&](std::int32_t gradient) {
                return static_cast<std::uint32_t>(std::min<std::int32_t>(255, gradient + random() % 16));
            };
            picture.Canvas().SetPixels(x, y, channel(x * 240 / sw) << 16 | channel(y * 240 / sh) << 8 |
                                                 channel((x + y) * 240 / (sw + sh)));
        }
    TBitmap shrunk;
    shrunk.SetSize(w, h);
    if (smooth)
        shrunk.Canvas().SmoothCopyRect(TRect64(0, 0, w, h), picture.Canvas(), TRect64(0, 0, sw, sh));
    else
        shrunk.Canvas().CopyRect(TRect64(0, 0, w, h), picture.Canvas(), TRect64(0, 0, sw, sh));
    int outside = 0;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::int32_t left = std::max(0, x * sw / w - 1), right = std::min(sw, ((x + 1) * sw + w - 1) / w + 1);
            const std::int32_t top = std::max(0, y * sh / h - 1), bottom = std::min(sh, ((y + 1) * sh + h - 1) / h + 1);
            for (const int shift : {0, 8, 16}) {
                int lowest = 255, highest = 0;
                for (std::int32_t v = top; v < bottom; ++v)
                    for (std::int32_t u = left; u < right; ++u) {
                        const int channel = static_cast<int>(picture.ScanLine(v)[u] >> shift & 0xFF);
                        lowest = std::min(lowest, channel);
                        highest = std::max(highest, channel);
                    }
                const int channel = static_cast<int>(shrunk.ScanLine(y)[x] >> shift & 0xFF);
                outside += channel < lowest || channel > highest;
            }
        }
    return outside;
}

TEST(Smooth, EveryShrunkPixelOfAPhotoLiesWithinItsAreasRangeOfEachChannel)
{
    const std::int32_t sizes[][2] = {{48, 30}, {40, 61}, {97, 7}, {13, 11}, {3, 2}, {1, 1}};
    int classic = 0;
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1]);
        EXPECT_EQ(ChannelsOutsideTheirAreas(true, size[0], size[1]), 0);
        classic += ChannelsOutsideTheirAreas(false, size[0], size[1]);
    }
    EXPECT_GT(classic, 0) << "the classic copy shows no fault on this picture";
}

} // namespace
} // namespace trelvix
