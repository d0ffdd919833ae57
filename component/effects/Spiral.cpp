#include "component/effects/Spiral.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "component/effects/Effects.h"
#include "platform/graphics/PixelCopy.h"

namespace trelvix {

namespace {

// The least k >= 1 with k * k >= n, for 1 <= n < 2^63.
std::int64_t CeilSqrt(std::int64_t n)
{
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
    k = std::max<std::int64_t>(k, 1);
    while (k > 1 && (k - 1) * (k - 1) >= n)
        --k;
    while (k * k < n)
        ++k;
    return k;
}

} // namespace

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

// Whether frame row y lies in rows [top, bottom] (offsets from a tile's first row) of some
// tile: tiles start on the multiples of D below `height`.
bool RowInTiles(std::int64_t y, std::int64_t top, std::int64_t bottom, std::int64_t D, std::int64_t height)
{
    // The first tile that starts at or after y - bottom (and at or after 0) is the one to try.
    const std::int64_t from = std::max<std::int64_t>(y - bottom, 0);
    const std::int64_t ty = (from + D - 1) / D * D;
    return ty <= y - top && ty < height;
}

// Copies columns [left, right] (offsets from a tile's first column) of every tile in one
// row, from the picture's row to the frame's, where they lie within `width`. The copies are
// one to one and every pixel of the row is at the same place in both, as the canvas's
// unscaled copy of each tile's rect would put it. Tiles are many and small, so this goes
// straight to the pixels, with short runs moved inline.
void CopyTileColumns(std::uint32_t* out, const std::uint32_t* in, std::int64_t left, std::int64_t right,
                     std::int64_t D, std::int64_t width)
{
    for (std::int64_t tx = 0; tx < width; tx += D) {
        const std::int64_t from = std::max<std::int64_t>(tx + left, 0);
        const std::int64_t to = std::min(tx + right + 1, width);
        if (from < to)
            CopyPixels(out + from, in + from, to - from);
    }
}

TCellRect Ordered(TCellRect r)
{
    if (r.R < r.L)
        std::swap(r.L, r.R);
    if (r.B < r.T)
        std::swap(r.T, r.B);
    return r;
}

} // namespace

// Every D × D tile of the picture is revealed at once along a square spiral that winds out
// from near the tile's centre, one pixel per unit of Progress; Reverse winds it back in.
// The frame takes the picture's size.
void DrawSpiral(TDrawContext& c)
{
    TBitmap& frame = c.Frame;
    frame.SetHeight(c.PictureHeight());
    frame.SetWidth(c.PictureWidth());

    // The tiles step by Delta: a tile below one pixel cannot be drawn and counts as one. The
    // end value is the tile's area, which can exceed the 32-bit range; Progress never
    // reaches it then.
    const std::int64_t D = std::max<std::int32_t>(c.Delta, 1);
    const TEffectEnd end = EndOfSpiral(LayoutOf(c));
    const std::int64_t E = end.Value;  // D * D
    bool finished = false;
    if (c.Progress < 0)
        c.Progress = 0;
    else
        finished = FinishIfEnded(c, end);
    const std::int64_t P = c.Progress;
    const TSpiralRegion region = SpiralRects(c.Reverse ? E - P : P, D);
    const TCellRect A = Ordered(region.A);
    const TCellRect S = Ordered(region.S);

    // Every tile: copy A, then S, each from the picture to the same place in the frame. The
    // copies are one to one, so a frame pixel ends up as the picture's wherever some tile's
    // A or S covers it, and as it was elsewhere; this is worked out row by row, down the
    // frame once. A frame of one colour (the control's case) is not filled with it first:
    // each row is given the colour just before its copies, so every pixel is written once
    // on its way to memory.
    const std::int64_t width = frame.Width(), height = frame.Height();
    const auto [frameBits, background] = frame.PixelsToDraw();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    const std::int64_t pictureWidth = c.PictureWidth();
    for (std::int64_t y = 0; y < height; ++y) {
        std::uint32_t* out = frameBits + y * width;
        const std::uint32_t* in = pictureBits + y * pictureWidth;
        if (background)
            std::fill_n(out, width, *background);
        if (RowInTiles(y, A.T, A.B, D, height))
            CopyTileColumns(out, in, A.L, A.R, D, width);
        if (region.Count == 2 && RowInTiles(y, S.T, S.B, D, height))
            CopyTileColumns(out, in, S.L, S.R, D, width);
    }
    frame.Changed();

    if (c.Reverse && finished)
        c.FillFrame(Rect64(0, 0, c.ControlWidth, c.ControlHeight));
}

} // namespace trelvix
