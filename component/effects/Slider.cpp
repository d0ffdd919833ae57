#include <algorithm>

#include "component/effects/Effects.h"
#include "component/effects/Stripes.h"

namespace trelvix {

// The picture is cut into bands Delta pixels thick (rows for amLeft/amRight, columns
// otherwise). Even bands slide in from the left (top), odd bands from the right (bottom)
// edge of the picture, until every band stands in place after BW (BH) units of progress.
// Bands are laid in the picture's coordinates: the odd bands enter at x = BW (y = BH), not at
// the control's edge. Every copy is unscaled; even bands are drawn first, then odd bands.

namespace {

struct TSliderLayout {
    bool Horizontal;
    std::int64_t BW, BH;
    std::int64_t Limit;  // bands start below this row (column): min of control and picture
    std::int64_t D;
};

TSliderLayout SliderLayout(const TDrawContext& c)
{
    TSliderLayout l;
    l.Horizontal = c.Modifier == amLeft || c.Modifier == amRight;
    l.BW = c.PictureWidth();
    l.BH = c.PictureHeight();
    l.Limit = l.Horizontal ? std::min<std::int64_t>(c.ControlHeight, l.BH)
                           : std::min<std::int64_t>(c.ControlWidth, l.BW);
    l.D = StripeThickness(c.Delta);
    return l;
}

} // namespace

void DrawSlider(const TDrawContext& c)
{
    const TSliderLayout l = SliderLayout(c);
    const std::int64_t P = c.Progress;
    const std::int64_t D = l.D, BW = l.BW, BH = l.BH;
    if (l.Horizontal) {
        // Even bands show their rightmost P columns at the frame's left edge ...
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(BW - P, y, BW, y + D), Rect64(0, y, P, y + D));
        });
        // ... odd bands their leftmost P columns, ending at the picture's right edge.
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(0, y, P, y + D), Rect64(BW - P, y, BW, y + D));
        });
    } else {
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, BH - P, x + D, BH), Rect64(x, 0, x + D, P));
        });
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, 0, x + D, P), Rect64(x, BH - P, x + D, BH));
        });
    }
}

// The same motion backwards: each band keeps BW - P (BH - P) of its length and leaves
// towards the side it came in from, so the frame at P is the forward frame at E - P.
void DrawSliderReverse(const TDrawContext& c)
{
    const TSliderLayout l = SliderLayout(c);
    const std::int64_t P = c.Progress;
    const std::int64_t D = l.D, BW = l.BW, BH = l.BH;
    if (l.Horizontal) {
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(P, y, BW, y + D), Rect64(0, y, BW - P, y + D));
        });
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t y) {
            c.CopyToFrame(Rect64(0, y, BW - P, y + D), Rect64(P, y, BW, y + D));
        });
    } else {
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, P, x + D, BH), Rect64(x, 0, x + D, BH - P));
        });
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t x) {
            c.CopyToFrame(Rect64(x, 0, x + D, BH - P), Rect64(x, P, x + D, BH));
        });
    }
}

} // namespace trelvix
