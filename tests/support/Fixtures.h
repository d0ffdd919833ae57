#pragma once
// Small pictures written as text, and one-call frame rendering, for the tests.
//
// In a text picture every character is one pixel whose colour is 0x010101 times the
// character's code, so "ab" is two distinct greys and frames read back as text. The
// background of rendered frames is '.' unless a test chooses another.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/DrawContext.h"

namespace trelvix::test {

constexpr std::uint32_t Ink(char ch) { return 0x010101u * static_cast<unsigned char>(ch); }

std::unique_ptr<TBitmap> PictureFromText(const std::vector<std::string>& rows);
std::vector<std::string> TextOf(const TBitmap& bitmap);  // '?' for a colour no character has

// Writes a bitmap as a binary PPM file (tools/ppm2png.py turns it into a PNG to look at).
void WritePpm(const TBitmap& bitmap, const std::string& path);

// A picture like the demonstration program's: a light grey field (192, 192, 192, also its
// pixel (0, 0)) with coloured shapes, at any size.
std::unique_ptr<TBitmap> DemoLikePicture(std::int32_t w, std::int32_t h);

// A picture of w x h pixels, each a different colour.
std::unique_ptr<TBitmap> DistinctPicture(std::int32_t w, std::int32_t h);

struct TFrameSetup {
    std::int32_t Width = 0;   // CW
    std::int32_t Height = 0;  // CH
    int Operation = aoMarquee;
    TAnimationModifier Modifier = amLeft;
    bool Reverse = false;
    std::int32_t Delta = 10;
    TColor Color = clBlack;
    TRGBOrder RGBOrder = coRGB;
    TColor Background = static_cast<TColor>(Ink('.'));
    bool Designing = false;
    const TBitmap* Backdrop = nullptr;
    bool Smooth = false;
};

struct TFrameResult {
    std::unique_ptr<TBitmap> Surface;  // the control-sized result of the paint
    std::int32_t Progress = 0;         // Progress after the paint
    bool Finished = false;
    std::vector<std::string> Text() const { return TextOf(*Surface); }
    std::uint32_t At(std::int32_t x, std::int32_t y) const { return Surface->ScanLine(y)[x]; }
};

// Composes and presents one frame as the control's paint does, for Progress = `progress`.
TFrameResult RenderFrame(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress);

} // namespace trelvix::test
