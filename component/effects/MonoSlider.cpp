#include <algorithm>

#include "component/effects/Effects.h"
#include "component/effects/Stripes.h"

namespace trelvix {

// The picture is cut into stripes Delta pixels thick that run along the named direction:
// bands (rows) for amLeft/amRight, columns for amUp/amDown. The animation has two halves of
// B = BW (BH) units each. In the first, every even stripe slides in unscaled from one edge of
// the picture and moves in the named direction until it stands in place; the odd stripes show
// the background. In the second, the even stripes stand complete and the odd stripes are
// uncovered in place by an edge sweeping in from the opposite side. Along the motion a stripe
// always spans the picture's extent from 0 to B, whatever the control's size.

namespace {

void CopyInPlace(const TDrawContext& c, const TRect& r) { c.CopyToFrame(r, r); }

// amLeft: even bands enter at the picture's right edge and move left; then the odd bands
// are uncovered from the left edge rightwards.
void DrawMonoSliderLeft(const TDrawContext& c, std::int64_t H, std::int64_t /*W*/)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BW = c.PictureWidth();
    if (P <= BW) {
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(0, y, P, y + D), Rect64(BW - P, y, BW, y + D));
        });
    } else {
        ForEachOtherStripe(D, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, P - BW, y + D)); });
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, BW, y + D)); });
    }
}

// amRight: even bands enter at the left edge and move right; then the odd bands are
// uncovered from the right edge leftwards.
void DrawMonoSliderRight(const TDrawContext& c, std::int64_t H, std::int64_t /*W*/)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BW = c.PictureWidth();
    if (P <= BW) {
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(BW - P, y, BW, y + D), Rect64(0, y, P, y + D));
        });
    } else {
        ForEachOtherStripe(D, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(2 * BW - P, y, BW, y + D)); });
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, BW, y + D)); });
    }
}

// amUp: even columns enter at the bottom edge and move up; then the odd columns are
// uncovered from the top edge downwards.
void DrawMonoSliderUp(const TDrawContext& c, std::int64_t /*H*/, std::int64_t W)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BH = c.PictureHeight();
    if (P <= BH) {
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, 0, x + D, P), Rect64(x, BH - P, x + D, BH));
        });
    } else {
        ForEachOtherStripe(D, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, P - BH)); });
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, BH)); });
    }
}

// amDown: even columns enter at the top edge and move down; then the odd columns are
// uncovered from the bottom edge upwards.
void DrawMonoSliderDown(const TDrawContext& c, std::int64_t /*H*/, std::int64_t W)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BH = c.PictureHeight();
    if (P <= BH) {
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, BH - P, x + D, BH), Rect64(x, 0, x + D, P));
        });
    } else {
        ForEachOtherStripe(D, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 2 * BH - P, x + D, BH)); });
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, BH)); });
    }
}

// The reverse routines draw at P exactly what the forward routine of the same modifier draws
// at 2B - P, with the same copies in the same order: first the odd stripes shrink back
// towards the edge they were uncovered from, then the even stripes slide out the way they came.

void DrawMonoSliderReverseLeft(const TDrawContext& c, std::int64_t H, std::int64_t /*W*/)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BW = c.PictureWidth();
    if (P < BW) {
        ForEachOtherStripe(D, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, BW - P, y + D)); });
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, BW, y + D)); });
    } else {
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(0, y, 2 * BW - P, y + D), Rect64(P - BW, y, BW, y + D));
        });
    }
}

void DrawMonoSliderReverseRight(const TDrawContext& c, std::int64_t H, std::int64_t /*W*/)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BW = c.PictureWidth();
    if (P < BW) {
        ForEachOtherStripe(D, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(P, y, BW, y + D)); });
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) { CopyInPlace(c, Rect64(0, y, BW, y + D)); });
    } else {
        ForEachOtherStripe(0, D, H, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(P - BW, y, BW, y + D), Rect64(0, y, 2 * BW - P, y + D));
        });
    }
}

void DrawMonoSliderReverseUp(const TDrawContext& c, std::int64_t /*H*/, std::int64_t W)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BH = c.PictureHeight();
    if (P < BH) {
        ForEachOtherStripe(D, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, BH - P)); });
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, BH)); });
    } else {
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, 0, x + D, 2 * BH - P), Rect64(x, P - BH, x + D, BH));
        });
    }
}

void DrawMonoSliderReverseDown(const TDrawContext& c, std::int64_t /*H*/, std::int64_t W)
{
    const std::int64_t P = c.Progress, D = StripeThickness(c.Delta), BH = c.PictureHeight();
    if (P < BH) {
        ForEachOtherStripe(D, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, P, x + D, BH)); });
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, 0, x + D, BH)); });
    } else {
        ForEachOtherStripe(0, D, W, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, P - BH, x + D, BH), Rect64(x, 0, x + D, 2 * BH - P));
        });
    }
}

using TInnerRoutine = void (*)(const TDrawContext&, std::int64_t, std::int64_t);

// Shared by both directions: lays out the stripes, then lets the modifier's inner routine
// draw.
void DrawMonoSliderWith(const TDrawContext& c, TInnerRoutine left, TInnerRoutine right, TInnerRoutine up,
                        TInnerRoutine down)
{
    const std::int64_t H = std::min<std::int64_t>(c.ControlHeight, c.PictureHeight());
    const std::int64_t W = std::min<std::int64_t>(c.ControlWidth, c.PictureWidth());
    switch (c.Modifier) {
    case amLeft: left(c, H, W); break;
    case amRight: right(c, H, W); break;
    case amUp: up(c, H, W); break;
    default: down(c, H, W); break;
    }
}

} // namespace

void DrawMonoSlider(const TDrawContext& c)
{
    DrawMonoSliderWith(c, DrawMonoSliderLeft, DrawMonoSliderRight, DrawMonoSliderUp, DrawMonoSliderDown);
}

void DrawMonoSliderReverse(const TDrawContext& c)
{
    DrawMonoSliderWith(c, DrawMonoSliderReverseLeft, DrawMonoSliderReverseRight, DrawMonoSliderReverseUp,
                       DrawMonoSliderReverseDown);
}

} // namespace trelvix
