#include <algorithm>
#include <utility>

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

    // The first line lies at the remainder, with the sign of Progress (-1 just after Start).
    // Every line is a brush copy in place, so all of them together are one area (the
    // canvas's BrushCopyArea): vertical lines are (the lines' columns) x (rows 0 to H - 2),
    // horizontal ones (columns 0 to W - 2) x (the lines' rows).
    const std::int64_t first = c.Progress % spacing;
    const bool vertical = direction == amLeft || direction == amRight;
    TAxisRuns lines(vertical ? c.Frame.Width() : c.Frame.Height());
    for (std::int64_t v = first; v < (vertical ? W : H); v += spacing) {
        switch (direction) {
        case amRight: lines.Add(v, v + 1); break;
        case amLeft: lines.Add(W - v, W - v - 1); break;
        case amDown: lines.Add(v, v + 1); break;
        default: lines.Add(H - v, H - v - 1); break;
        }
    }
    if (!vertical) {
        c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
        TAxisRuns columns(c.Frame.Width());
        columns.Add(0, W - 1);
        frame.BrushCopyArea(TRunArea(std::move(columns), std::move(lines)), c.Picture, background);
        return;
    }

    // Vertical lines are tall and thin, one pixel in every `spacing` of each row: drawn over
    // the whole copy they would walk a frame that does not stay in the cache twice. Instead
    // the picture is copied a few rows at a time, and the lines' pixels of those rows are
    // painted while the rows are at hand. The lines read the picture, not the frame, so every
    // pixel comes out as with the whole copy followed by one brush copy per line.
    const std::int64_t rowsEnd = std::min<std::int64_t>(CH, c.Frame.Height());  // rows below are clipped anyway
    constexpr std::int64_t Band = 8;
    for (std::int64_t y0 = 0; y0 < rowsEnd; y0 += Band) {
        const std::int64_t y1 = std::min(y0 + Band, rowsEnd);
        c.CopyToFrame(Rect64(0, y0, CW, y1), Rect64(0, y0, CW, y1));
        const std::int64_t lineRows = std::min(y1, H - 1);
        if (lineRows <= y0)
            continue;
        TAxisRuns rows(c.Frame.Height());
        rows.Add(y0, lineRows);
        frame.BrushCopyArea(TRunArea(lines, std::move(rows)), c.Picture, background);
    }
}

} // namespace trelvix
