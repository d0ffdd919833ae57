#include "component/effects/Spiral.h"

#include <algorithm>
#include <utility>

#include "component/effects/Effects.h"
#include "platform/graphics/RunArea.h"

namespace trelvix {

// The integer square root worked out digit by digit (two bits of n per bit of the root), in
// integers alone, then one up where n is no square.
std::int64_t CeilSqrt(std::int64_t n)
{
    std::uint64_t rest = static_cast<std::uint64_t>(n);
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    // root = floor(sqrt(n)), rest = n - root^2
    return std::max<std::int64_t>(static_cast<std::int64_t>(rest == 0 ? root : root + 1), 1);
}

// The walk's sides are numbered 0, 1, 2, ...: side m runs right, down, left, up for m mod 4
// and is m div 2 + 1 cells long, so sides 0 to 2j end after (j + 1)^2 steps and sides 0 to
// 2j + 1 after (j + 1)(j + 2). Every finished side pushes out the bound it ran along by one;
// the walk stops on its last step before it turns, so the side that holds the last step has
// not pushed its bound yet.
TSpiralRegion SpiralRects(std::int64_t steps, std::int64_t delta)
{
    const std::int64_t c0 = delta / 2;
    std::int64_t side = 0;  // the side that holds the last step: the sides before it are finished
    std::int64_t along = 0; // steps taken along that side
    if (steps > 0) {
        const std::int64_t k = CeilSqrt(steps);  // steps lie within sides 0 to 2k - 2
        if ((k - 1) * k >= steps) {
            side = 2 * k - 3;
            along = steps - (k - 1) * (k - 1);
        } else {
            side = 2 * k - 2;
            along = steps - (k - 1) * k;
        }
    }
    const std::int64_t XR = c0 + 1 + (side + 3) / 4;
    const std::int64_t YB = c0 + 1 + (side + 2) / 4;
    const std::int64_t XL = c0 - 1 - (side + 1) / 4;
    const std::int64_t YT = c0 - 1 - side / 4;

    TSpiralRegion region;
    switch (side % 4) {
    case 0:  // right, along row YT + 1
        region.A = {XL + 1, YT + 2, XR - 1, YB - 1};
        region.S = {XL + 1, YT + 1, XL + 1 + along, YT + 1};
        break;
    case 1:  // down, along column XR - 1
        region.A = {XL + 1, YT + 1, XR - 2, YB - 1};
        region.S = {XR - 1, YT + 1, XR - 1, YT + 1 + along};
        break;
    case 2:  // left, along row YB - 1
        region.A = {XL + 1, YT + 1, XR - 1, YB - 2};
        region.S = {XR - 1 - along, YB - 1, XR - 1, YB - 1};
        break;
    default:  // up, along column XL + 1
        region.A = {XL + 2, YT + 1, XR - 1, YB - 1};
        region.S = {XL + 1, YB - 1 - along, XL + 1, YB - 1};
        break;
    }
    // The completed rings hold fewer cells than the walk has visited whenever it has made a
    // step; the product is taken as the rect stands, edges possibly out of order.
    const std::int64_t ringCells = (region.A.R - region.A.L + 1) * (region.A.B - region.A.T + 1);
    region.Count = ringCells < steps ? 2 : 1;
    return region;
}

namespace {

TCellRect Ordered(TCellRect r)
{
    if (r.R < r.L)
        std::swap(r.L, r.R);
    if (r.B < r.T)
        std::swap(r.T, r.B);
    return r;
}

// The cells `r` of every tile of a frame `width` x `height`: tiles start on the multiples of
// D below the frame's size, and each tile's block of cells is (its columns) x (its rows).
void AddTileCells(TRunArea& area, const TCellRect& r, std::int64_t D, std::int64_t width, std::int64_t height)
{
    TAxisRuns columns(width), rows(height);
    for (std::int64_t tx = 0; tx < width; tx += D)
        columns.Add(tx + r.L, tx + r.R + 1);
    for (std::int64_t ty = 0; ty < height; ty += D)
        rows.Add(ty + r.T, ty + r.B + 1);
    area.Add(std::move(columns), std::move(rows));
}

} // namespace

// Every D × D tile of the picture is revealed at once along a square spiral that winds out
// from near the tile's centre, one pixel per unit of Progress; Reverse winds it back in.
// The frame takes the picture's size.
void DrawSpiral(const TDrawContext& c)
{
    TBitmap& frame = c.Frame;
    frame.SetHeight(c.PictureHeight());
    frame.SetWidth(c.PictureWidth());

    // The tiles step by Delta: a tile below one pixel cannot be drawn and counts as one. The
    // end value is the tile's area, which can exceed the 32-bit range; Progress never
    // reaches it then. Progress runs from 0 (EndOfSpiral: frame composition draws a paint
    // below 0 at 0) to E.
    const std::int64_t D = std::max<std::int32_t>(c.Delta, 1);
    const std::int64_t E = EndOfSpiral(LayoutOf(c)).Value;  // D * D
    const std::int64_t P = c.Progress;
    const TSpiralRegion region = SpiralRects(c.Reverse ? E - P : P, D);
    const TCellRect A = Ordered(region.A);
    const TCellRect S = Ordered(region.S);

    // Every tile: copy A, then S, each from the picture to the same place in the frame. The
    // copies are one to one, so a frame pixel ends up as the picture's wherever some tile's
    // A or S covers it, and as it was elsewhere: the cells of all tiles are drawn as one area
    // (the canvas's CopyArea).
    TRunArea cells;
    AddTileCells(cells, A, D, frame.Width(), frame.Height());
    if (region.Count == 2)
        AddTileCells(cells, S, D, frame.Width(), frame.Height());
    frame.Canvas().CopyArea(cells, c.Picture.Canvas());

    // Wound back in, the finishing paint shows no tile at all.
    if (c.Reverse && c.Finished)
        c.FillFrame(Rect64(0, 0, c.ControlWidth, c.ControlHeight));
}

} // namespace trelvix
