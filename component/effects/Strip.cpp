#include <algorithm>

#include "component/effects/Effects.h"
#include "component/effects/Stripes.h"

namespace trelvix {

// The picture is uncovered in place through interleaved stripes Delta pixels thick: bands
// (rows) for amLeft/amRight, columns otherwise. Even stripes are wiped in from the picture's
// left (top) edge, odd stripes from its right (bottom) edge, one pixel per unit of progress,
// until after B = BW (BH) units every stripe spans the picture. Nothing moves or scales:
// every copy puts a picture rectangle at the same place in the frame.

namespace {

struct TStripLayout {
    bool Bands;
    std::int64_t BW, BH;
    std::int64_t Limit;  // stripes start before this row (column): min of control and picture
    std::int64_t D;
    std::int64_t B;      // the length of a stripe and the end value of Progress
};

TStripLayout StripLayout(const TDrawContext& c)
{
    TStripLayout l;
    l.Bands = c.Modifier == amLeft || c.Modifier == amRight;
    l.BW = c.PictureWidth();
    l.BH = c.PictureHeight();
    const std::int64_t H = std::min<std::int64_t>(c.ControlHeight, l.BH);
    const std::int64_t W = std::min<std::int64_t>(c.ControlWidth, l.BW);
    l.Limit = l.Bands ? H : W;
    l.D = StripeThickness(c.Delta);
    l.B = l.Bands ? l.BW : l.BH;
    return l;
}

void CopyInPlace(const TDrawContext& c, const TRect& r) { c.CopyToFrame(r, r); }

// Draws every even stripe with evenFrom..evenTo along its length, then every odd stripe
// with oddFrom..oddTo.
void DrawStripes(const TDrawContext& c, const TStripLayout& l, std::int64_t evenFrom, std::int64_t evenTo,
                 std::int64_t oddFrom, std::int64_t oddTo)
{
    const std::int64_t D = l.D;
    if (l.Bands) {
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t y) { CopyInPlace(c, Rect64(evenFrom, y, evenTo, y + D)); });
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t y) { CopyInPlace(c, Rect64(oddFrom, y, oddTo, y + D)); });
    } else {
        ForEachOtherStripe(0, D, l.Limit, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, evenFrom, x + D, evenTo)); });
        ForEachOtherStripe(D, D, l.Limit, [&](std::int64_t x) { CopyInPlace(c, Rect64(x, oddFrom, x + D, oddTo)); });
    }
}

} // namespace

void DrawStrip(const TDrawContext& c)
{
    const TStripLayout l = StripLayout(c);
    const std::int64_t P = c.Progress;
    // Even stripes show their first P pixels, odd stripes their last P pixels.
    DrawStripes(c, l, 0, P, l.B - P, l.B);
}

// The same frames backwards: the frame at P is the forward frame at B - P.
void DrawStripReverse(const TDrawContext& c)
{
    const TStripLayout l = StripLayout(c);
    const std::int64_t P = c.Progress;
    DrawStripes(c, l, 0, l.B - P, P, l.B);
}

} // namespace trelvix
