#include <algorithm>
#include <vector>

#include "component/effects/Effects.h"

namespace trelvix {

// The whole picture with thin lines, Delta pixels apart, that travel one pixel per unit of
// Progress through one spacing. A line shows only where it crosses the picture's background
// (the colour of its top-left pixel), which it paints in the control's Color. Vertical lines
// move left (amLeft) or right (amRight), horizontal ones up (amUp) or down (amDown). Reverse
// plays no part.
void DrawBands(TDrawContext& c)
{
    const TColor background = c.Picture.Canvas().Pixels(0, 0);
    TCanvas& frame = c.FrameCanvas();
    frame.Brush.Color = c.Color;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    const std::int64_t H = std::min<std::int64_t>(CH, c.PictureHeight());
    const std::int64_t W = std::min<std::int64_t>(CW, c.PictureWidth());
    const TAnimationModifier direction =
        c.Modifier == amLeft || c.Modifier == amRight || c.Modifier == amDown ? c.Modifier : amUp;

    // The lines step by Delta: a spacing below one pixel cannot be drawn and counts as one.
    const std::int32_t spacing = std::max<std::int32_t>(c.Delta, 1);
    FinishIfEnded(c, EndOfBands(LayoutOf(c)));  // strict: a paint past `spacing` finishes

    // The first line lies at the remainder, with the sign of Progress (-1 just after Start).
    const std::int64_t first = c.Progress % spacing;
    const bool vertical = direction == amLeft || direction == amRight;
    const std::int64_t extent = vertical ? W : H;
    if (!vertical || frame.Brush.Style == bsClear) {
        c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
        auto lineRect = [&](std::int64_t v) {
            switch (direction) {
            case amRight: return Rect64(v, 0, v + 1, H - 1);
            case amLeft: return Rect64(W - v, 0, W - v - 1, H - 1);
            case amDown: return Rect64(0, v, W - 1, v + 1);
            default: return Rect64(0, H - v, W - 1, H - v - 1);
            }
        };
        for (std::int64_t v = first; v < extent; v += spacing) {
            const TRect line = lineRect(v);
            frame.BrushCopy(line, c.Picture, line, background);
        }
        return;
    }

    // Vertical lines are tall and thin, one pixel in every `spacing` of each row. Walking
    // down each of them visits a new row of both bitmaps at every pixel; instead the picture
    // is copied a few rows at a time and the lines' pixels of those rows are painted while
    // the rows are at hand. Line v is column v (amRight) or W - 1 - v (amLeft: the rects
    // (W - v, 0, W - v - 1, H - 1) reversed alike, so not mirrored), rows 0 to H - 2; a line
    // outside [0, W) draws nothing. The lines cover distinct columns of pixels that the copy
    // has just written, the brush copy of a line reads the picture, not the frame, and every
    // pixel comes out as with the whole copy followed by one brush copy per line.
    const std::int64_t FW = c.Frame.Width(), FH = c.Frame.Height();
    const std::int64_t BW = c.PictureWidth();
    std::vector<std::int64_t> columns;
    for (std::int64_t v = first; v < extent; v += spacing) {
        const std::int64_t x = direction == amRight ? v : W - 1 - v;
        if (x >= 0 && x < W && x < FW)
            columns.push_back(x);
    }
    const std::uint32_t from = static_cast<std::uint32_t>(background);
    const std::uint32_t to = ColorToRGB(frame.Brush.Color);
    const std::int64_t rowsEnd = std::min<std::int64_t>(CH, FH);  // rows below are clipped anyway
    const std::int64_t lineRows = std::min<std::int64_t>(H - 1, FH);
    constexpr std::int64_t Band = 8;
    for (std::int64_t y0 = 0; y0 < rowsEnd; y0 += Band) {
        const std::int64_t y1 = std::min(y0 + Band, rowsEnd);
        c.CopyToFrame(Rect64(0, y0, CW, y1), Rect64(0, y0, CW, y1));
        if (columns.empty() || y0 >= lineRows)
            continue;
        std::uint32_t* frameBits = c.Frame.Bits();
        const std::uint32_t* pictureBits = c.Picture.Bits();
        for (std::int64_t y = y0; y < std::min(y1, lineRows); ++y) {
            std::uint32_t* out = frameBits + y * FW;
            const std::uint32_t* in = pictureBits + y * BW;
            for (const std::int64_t x : columns)
                out[x] = in[x] == from ? to : in[x];
        }
    }
    c.Frame.Changed();
}

} // namespace trelvix
