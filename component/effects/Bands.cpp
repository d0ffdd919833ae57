#include <algorithm>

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
    if (c.Progress > spacing)
        c.FinishAt(spacing);
    c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));

    // The first line lies at the remainder, with the sign of Progress (-1 just after Start).
    const std::int64_t first = c.Progress % spacing;
    const bool vertical = direction == amLeft || direction == amRight;
    const std::int64_t extent = vertical ? W : H;
    auto lineRect = [&](std::int64_t v) {
        switch (direction) {
        case amRight: return Rect64(v, 0, v + 1, H - 1);
        case amLeft: return Rect64(W - v, 0, W - v - 1, H - 1);
        case amDown: return Rect64(0, v, W - 1, v + 1);
        default: return Rect64(0, H - v, W - 1, H - v - 1);
        }
    };
    if (!vertical) {
        for (std::int64_t v = first; v < extent; v += spacing) {
            const TRect line = lineRect(v);
            frame.BrushCopy(line, c.Picture, line, background);
        }
        return;
    }
    // Vertical lines are tall and thin: brush copying them a band of rows at a time keeps each
    // band's rows at hand. The lines cover distinct columns, and every pixel comes out as with
    // one brush copy per line.
    constexpr std::int64_t Band = 64;
    for (std::int64_t y0 = 0; y0 < H - 1; y0 += Band) {
        const std::int64_t y1 = std::min(y0 + Band, H - 1);
        for (std::int64_t v = first; v < extent; v += spacing) {
            const TRect line = lineRect(v);
            const TRect part{line.Left, Coord(y0), line.Right, Coord(y1)};
            frame.BrushCopy(part, c.Picture, part, background);
        }
    }
}

} // namespace trelvix
