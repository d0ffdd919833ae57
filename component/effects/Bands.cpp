#include <algorithm>
#include <utility>

#include "component/effects/Effects.h"
#include "platform/graphics/RunArea.h"

namespace trelvix {

// The whole picture with thin lines, Delta pixels apart, that travel one pixel per unit of
// Progress through one spacing. A line shows only where it crosses the picture's background
// (the colour of its top-left pixel), which it paints in the control's Color. Vertical lines
// move left (amLeft) or right (amRight), horizontal ones up (amUp) or down (amDown). Reverse
// plays no part.
void DrawBands(const TDrawContext& c)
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

    // The first line lies at the remainder, with the sign of Progress (-1 just after Start).
    // Line v is the rect (v, 0, v + 1, H - 1) for amRight, (W - v, 0, W - v - 1, H - 1) for
    // amLeft (reversed alike, so not mirrored), (0, v, W - 1, v + 1) for amDown and
    // (0, H - v, W - 1, H - v - 1) for amUp, each brush copied in place over the whole
    // picture. All of them together are one area (the canvas's BrushCopyArea): (the lines'
    // columns) x (rows 0 to H - 2), or (columns 0 to W - 2) x (the lines' rows).
    const std::int64_t first = c.Progress % spacing;
    const bool vertical = direction == amLeft || direction == amRight;
    const std::int64_t extent = vertical ? W : H;
    TAxisRuns lines(vertical ? c.Frame.Width() : c.Frame.Height());
    TAxisRuns along(vertical ? c.Frame.Height() : c.Frame.Width());
    along.Add(0, (vertical ? H : W) - 1);
    for (std::int64_t v = first; v < extent; v += spacing) {
        if (direction == amRight || direction == amDown)
            lines.Add(v, v + 1);
        else
            lines.Add(extent - v, extent - v - 1);
    }
    c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
    if (vertical)
        frame.BrushCopyArea(TRunArea(std::move(lines), std::move(along)), c.Picture, background);
    else
        frame.BrushCopyArea(TRunArea(std::move(along), std::move(lines)), c.Picture, background);
}

} // namespace trelvix
