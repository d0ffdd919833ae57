// Fade and RGB recompute the picture's channel bytes. With the platform's own conversions the
// frame's rows stand in for the 24-bit pixel buffer; these tests hold that shortcut to the
// frames, Progress and ends of the buffer itself, which the effects take whenever the
// conversions are others (here: the same conversions behind another function).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/PixelBuffer.h"
#include "component/effects/PixelBufferFrame.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::TFrameSetup;

// While an instance lives, the pixel buffer is taken and written by the platform's own
// conversions called through other functions, so the effects go through the buffer.
class ThroughTheBuffer {
public:
    ThroughTheBuffer() : FSaved(PixelBufferConversion())
    {
        PixelBufferConversion().Get = [](const TBitmap& b, std::uint32_t start, std::uint32_t rows, void* bits,
                                         TBitmapInfoHeader& h) { return GetDIBits(b, start, rows, bits, h); };
        PixelBufferConversion().Set = [](TBitmap& b, std::uint32_t start, std::uint32_t rows, const void* bits,
                                         const TBitmapInfoHeader& h) { return SetDIBits(b, start, rows, bits, h); };
    }
    ~ThroughTheBuffer() { PixelBufferConversion() = FSaved; }
    ThroughTheBuffer(const ThroughTheBuffer&) = delete;
    ThroughTheBuffer& operator=(const ThroughTheBuffer&) = delete;

private:
    TDibConversion FSaved;
};

// A picture of distinct colours; with `spoiled`, some pixels carry a fourth byte as well,
// which a picture drawn through the canvas never has but one written by hand may.
std::unique_ptr<TBitmap> Picture(std::int32_t w, std::int32_t h, bool spoiled)
{
    auto picture = test::DistinctPicture(w, h);
    if (spoiled)
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = (y % 3); x < w; x += 3)
                picture->ScanLine(y)[x] |= static_cast<std::uint32_t>((x * 37 + y * 11) % 255 + 1) << 24;
    return picture;
}

struct TShape {
    std::int32_t CW, CH;  // control
    std::int32_t BW, BH;  // picture
    std::int32_t DW, DH;  // backdrop; 0: none
};

// One pixel; widths that leave every remainder of a vector; a picture larger and one smaller
// than the control; backdrops smaller and larger than the picture; the demonstration
// program's size; and a picture of several bands.
const std::vector<TShape> Shapes = {
    {1, 1, 1, 1, 0, 0},     {3, 2, 3, 2, 0, 0},     {5, 7, 5, 7, 2, 3},     {17, 3, 17, 3, 20, 4},
    {9, 4, 13, 6, 0, 0},    {12, 9, 7, 5, 7, 5},    {31, 5, 33, 5, 8, 8},   {446, 75, 446, 75, 0, 0},
    {446, 75, 446, 75, 300, 90}, {1000, 0, 1000, 0, 0, 0},
};

TEST(InPlaceRecompute, GivesTheFramesOfThePixelBuffer)
{
    struct TEffect {
        int Operation;
        std::vector<std::int32_t> Progress;
    };
    const std::vector<TEffect> effects = {
        {aoFade, {-1000, -1, 0, 1, 77, 128, 254, 255, 256, 100000}},
        {aoRGB, {-5, -1, 0, 1, 2, 3, 4}},
    };
    for (TShape shape : Shapes) {
        if (shape.CH == 0)  // several bands of the buffer
            shape.CH = shape.BH = 2 * PixelBandRows(shape.BW) + 5;
        const auto backdrop = shape.DW > 0 ? test::DistinctPicture(shape.DW, shape.DH) : nullptr;
        if (backdrop)
            for (std::int32_t y = 0; y < shape.DH; ++y)
                for (std::int32_t x = 0; x < shape.DW; ++x)
                    backdrop->ScanLine(y)[x] = ~backdrop->ScanLine(y)[x] & 0x00FFFFFFu;
        for (const bool spoiled : {false, true}) {
            const auto picture = Picture(shape.BW, shape.BH, spoiled);
            ASSERT_TRUE(RecomputesInPlace(*picture));
            for (const TEffect& effect : effects)
                for (const bool reverse : {false, true})
                    for (const TRGBOrder order : {coRGB, coGBR, coBGR})
                        for (const std::int32_t p : effect.Progress) {
                            if (effect.Operation == aoFade && order != coRGB)
                                continue;
                            TFrameSetup setup = test::FrameSetup(effect.Operation, shape.CW, shape.CH, amLeft, reverse);
                            setup.RGBOrder = order;
                            setup.Backdrop = backdrop.get();
                            SCOPED_TRACE(std::string(effect.Operation == aoFade ? "Fade" : "RGB") + " control " +
                                         std::to_string(shape.CW) + "x" + std::to_string(shape.CH) + " picture " +
                                         std::to_string(shape.BW) + "x" + std::to_string(shape.BH) + " backdrop " +
                                         std::to_string(shape.DW) + "x" + std::to_string(shape.DH) +
                                         (spoiled ? " spoiled" : "") + (reverse ? " reverse" : "") + " order " +
                                         std::to_string(order) + " P " + std::to_string(p));
                            const test::TFrameResult inPlace = RenderFrame(*picture, setup, p);
                            test::TFrameResult buffered;
                            {
                                ThroughTheBuffer through;
                                ASSERT_FALSE(RecomputesInPlace(*picture));
                                buffered = RenderFrame(*picture, setup, p);
                            }
                            EXPECT_EQ(inPlace.Progress, buffered.Progress);
                            EXPECT_EQ(inPlace.Finished, buffered.Finished);
                            EXPECT_EQ(test::PixelsOf(inPlace), test::PixelsOf(buffered));
                        }
        }
    }
}

} // namespace
} // namespace trelvix
