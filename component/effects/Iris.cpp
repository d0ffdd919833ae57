#include <algorithm>

#include "component/effects/Effects.h"

namespace trelvix {
namespace {

// The picture area (W x H at the frame's top-left corner) is seen through a rectangle inset
// by the same amount k on all four sides, I(k) = (k, k, W - k, H - k), which opens or closes
// about the centre one pixel per side and unit of progress. The number of steps R is half the
// control's smaller side, taken from the control alone. amLeft and amUp show the picture
// inside the rectangle; amRight and amDown cover the picture with a background rectangle.
struct TIris {
    std::int64_t R, W, H;

    TRect Inset(std::int64_t k) const { return Rect64(k, k, W - k, H - k); }
};

// The geometry of a paint; R is also the end value, at which Progress stops.
TIris Prepare(const TDrawContext& c)
{
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    return {EndOfIris(LayoutOf(c)).Value, std::min<std::int64_t>(CW, c.PictureWidth()),
            std::min<std::int64_t>(CH, c.PictureHeight())};
}

bool CoversPicture(TAnimationModifier m) { return m == amRight || m == amDown; }

// In-place copy of I(k). When the picture is smaller than the control's smaller side, I(k)
// can come out reversed; the same reversed rectangle on both sides copies without mirroring.
void CopyInset(const TDrawContext& c, const TIris& iris, std::int64_t k)
{
    c.CopyToFrame(iris.Inset(k), iris.Inset(k));
}

} // namespace

void DrawIris(const TDrawContext& c)
{
    const std::int64_t P = c.Progress;
    const TIris iris = Prepare(c);
    if (CoversPicture(c.Modifier)) {
        // The background rectangle shrinks from the picture area's edges to the centre.
        CopyInset(c, iris, 0);
        if (P < iris.R)
            c.FillFrame(iris.Inset(P));
    } else {
        // The picture opens from the centre line outwards.
        CopyInset(c, iris, iris.R - P);
    }
}

// The forward motion played backwards: the frame at P is the forward frame at R - P, except
// that at P = 0 the covering variant fills the centre line I(R), and at P = R the opening
// variant copies nothing.
void DrawIrisReverse(const TDrawContext& c)
{
    const std::int64_t P = c.Progress;
    const TIris iris = Prepare(c);
    if (CoversPicture(c.Modifier)) {
        CopyInset(c, iris, 0);
        c.FillFrame(iris.Inset(iris.R - P));
    } else if (P < iris.R) {
        CopyInset(c, iris, P);
    }
}

} // namespace trelvix
