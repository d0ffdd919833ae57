#include <algorithm>
#include <utility>

#include "component/effects/Effects.h"
#include "platform/graphics/RunArea.h"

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
// The dots of a grid are (the dots' columns) x (the dots' rows), and the grids of a stage are
// drawn as one area (the canvas's CopyArea): every copy is one to one, so the pixels are those
// of one canvas copy per dot.
void AddGrid(TRunArea& area, const TBitmap& frame, std::int64_t W, std::int64_t H, std::int64_t g, std::int64_t ox,
             std::int64_t oy)
{
    TAxisRuns columns(frame.Width()), rows(frame.Height());
    for (std::int64_t x = ox; x < W; x += g)
        columns.Add(x, x + DotSize);
    for (std::int64_t y = oy; y < H; y += g)
        rows.Add(y, y + DotSize);
    area.Add(std::move(columns), std::move(rows));
}

} // namespace

// One routine for both directions; it reads Reverse itself.
void DrawCheckerboard(const TDrawContext& c)
{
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
    TRunArea dots;
    switch (c.Reverse ? 3 - P : P) {
    case 0:
        AddGrid(dots, c.Frame, W, H, 32, 0, 0);
        break;
    case 1:
        AddGrid(dots, c.Frame, W, H, 16, 0, 0);
        break;
    case 2:
        AddGrid(dots, c.Frame, W, H, 8, 0, 0);
        break;
    case 3:
        AddGrid(dots, c.Frame, W, H, 8, 0, 0);
        AddGrid(dots, c.Frame, W, H, 8, 4, 4);
        break;
    }
    frame.CopyArea(dots, c.Picture.Canvas());
}

} // namespace trelvix
