#include <algorithm>
#include <utility>

#include "component/effects/Effects.h"
#include "platform/graphics/RunArea.h"

namespace trelvix {
namespace {

// The control's area is cut into parallel slats D pixels wide; within every slat the part
// P pixels deep from the slat's opening edge is the "open" part. Slats are laid from one
// frame edge (the anchoring edge): amLeft from x = 0 and amRight from x = CW (vertical
// slats), amUp from y = CH and amDown from y = 0 (horizontal slats). A slat that does not fit
// sits at the far end, partly outside the frame.
//
// Every slat contributes one rectangle, the same in both directions: forward copies it from
// the picture in place, reverse fills it with the background over a full copy. The
// rectangles of one paint are drawn as one area (the canvas's CopyArea and FillArea), which
// gives the same pixels as one call per slat: slats opened by P <= D never overlap, and for
// P < 0 the reversed rectangles of neighbouring slats may overlap but still only copy in
// place or fill.

// Delta is the slat pitch; a pitch below one pixel cannot lay out slats, so it counts as 1.
std::int64_t SlatPitch(const TDrawContext& c) { return std::max<std::int32_t>(c.Delta, 1); }

// Collects the slat rectangles of the modifier for progress P: column intervals (the full
// height) for vertical slats, row intervals (the full width) for horizontal ones.
void OpenSlats(const TDrawContext& c, std::int64_t D, std::int64_t P, TAxisRuns& columns, TAxisRuns& rows)
{
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    switch (c.Modifier) {
    case amLeft:
        for (std::int64_t x = 0; x < CW; x += D)
            columns.Add(x, x + P);
        rows.Add(0, CH);
        break;
    case amRight:
        for (std::int64_t x = CW; x > 0; x -= D)
            columns.Add(x - P, x);
        rows.Add(0, CH);
        break;
    case amUp:
        for (std::int64_t y = CH; y > 0; y -= D)
            rows.Add(y - P, y);
        columns.Add(0, CW);
        break;
    case amDown:
        for (std::int64_t y = 0; y < CH; y += D)
            rows.Add(y, y + P);
        columns.Add(0, CW);
        break;
    }
}

} // namespace

// Uncovers the picture in every slat at once, from the slat's opening edge.
void DrawBlinds(const TDrawContext& c)
{
    const std::int64_t D = SlatPitch(c);
    const std::int64_t P = c.Progress;
    TAxisRuns columns(c.Frame.Width()), rows(c.Frame.Height());
    OpenSlats(c, D, P, columns, rows);
    c.FrameCanvas().CopyArea(TRunArea(std::move(columns), std::move(rows)), c.Picture.Canvas());
}

// Starts from the whole picture and covers every slat with the background, from the same
// edge and in the same direction as the forward routine uncovers it: at every P it shows
// exactly what the forward routine leaves covered.
void DrawBlindsReverse(const TDrawContext& c)
{
    const std::int64_t D = SlatPitch(c);
    const std::int64_t P = c.Progress;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
    TAxisRuns columns(c.Frame.Width()), rows(c.Frame.Height());
    OpenSlats(c, D, P, columns, rows);
    c.FrameCanvas().FillArea(TRunArea(std::move(columns), std::move(rows)));
}

} // namespace trelvix
