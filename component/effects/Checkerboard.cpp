#include <algorithm>
#include <optional>

#include "component/effects/Effects.h"

namespace trelvix {
namespace {

// The picture shows through square dots of 3 x 3 pixels placed on a grid whose spacing
// halves from stage to stage (32, 16, 8, then two interleaved grids of 8 that form a
// checkerboard of 4-pixel cells), and at the last stage the whole picture. Reverse thins the
// dots the other way round and ends on the plain background.
constexpr std::int32_t LastStage = 4;
constexpr std::int64_t DotSize = 3;

// One grid: a dot at every (ox + i*g, oy + j*g) whose corner lies inside W x H, each dot the
// picture's 3 x 3 square copied in place. Dots at the right or bottom limit are not cut by
// it: they reach up to two pixels beyond, as far as the canvas's bitmap and the picture go.
// Every copy is one to one, so a pixel becomes the picture's where some dot covers it and
// stays as it was elsewhere, as one canvas copy per dot, rows from the top and dots from the
// left, leaves it. Dots are many and tiny, so this goes straight to the pixels, down the
// bitmap once. A bitmap of one colour (the control's frame before the first grid) is not
// filled with it first: each row is given the colour just before its dots.
void DrawCheckerboardGrid(TDrawContext& c, TCanvas& canvas, std::int64_t W, std::int64_t H, std::int64_t g,
                          std::int64_t ox, std::int64_t oy)
{
    TBitmap& frame = canvas.Bitmap();
    const std::int64_t FW = frame.Width(), FH = frame.Height(), BW = c.PictureWidth();
    const std::int64_t right = std::min(FW, BW), bottom = std::min<std::int64_t>(FH, c.PictureHeight());
    const auto [frameBits, background] = frame.PixelsToDraw();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    for (std::int64_t y = 0; y < FH; ++y) {
        std::uint32_t* out = frameBits + y * FW;
        if (background)
            std::fill_n(out, FW, *background);
        // The row of dots that holds row y, if any: y's place in it.
        const std::int64_t inDot = y < oy ? DotSize : (y - oy) % g;
        if (y >= bottom || inDot >= DotSize || y - inDot >= H)
            continue;
        const std::uint32_t* in = pictureBits + y * BW;
        for (std::int64_t x = ox; x < W; x += g)
            for (std::int64_t i = x; i < std::min(x + DotSize, right); ++i)
                out[i] = in[i];
    }
    frame.Changed();
}

} // namespace

// One routine for both directions; it reads Reverse itself.
void DrawCheckerboard(TDrawContext& c)
{
    FinishIfEnded(c, EndOfCheckerboard(LayoutOf(c)));  // at LastStage
    const std::int32_t P = c.Progress;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    const std::int64_t H = std::min<std::int64_t>(c.PictureHeight(), CH);
    const std::int64_t W = std::min<std::int64_t>(c.PictureWidth(), CW);
    TCanvas& frame = c.FrameCanvas();
    if (P < 0)
        return;  // before the first stage: background only

    // Forward the stages run from the sparsest grid to the full picture; reverse runs the
    // grids from the densest to the sparsest and ends on the background. Stage s of the
    // forward play (0 to 3) is shown in reverse at P = 3 - s.
    if (P == LastStage) {
        if (c.Reverse)
            c.FillFrame(Rect64(0, 0, CW, CH));
        else
            c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
        return;
    }
    switch (c.Reverse ? 3 - P : P) {
    case 0:
        DrawCheckerboardGrid(c, frame, W, H, 32, 0, 0);
        break;
    case 1:
        DrawCheckerboardGrid(c, frame, W, H, 16, 0, 0);
        break;
    case 2:
        DrawCheckerboardGrid(c, frame, W, H, 8, 0, 0);
        break;
    case 3:
        DrawCheckerboardGrid(c, frame, W, H, 8, 0, 0);
        DrawCheckerboardGrid(c, frame, W, H, 8, 4, 4);
        break;
    }
}

} // namespace trelvix
