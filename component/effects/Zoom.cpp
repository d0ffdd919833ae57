#include <algorithm>

#include "component/effects/Effects.h"

namespace trelvix {

// The whole picture area (its top-left W x H region, W and H at most the control's size) is
// stretched into a rectangle centred on that area, inset by the same amount on every side,
// J(k) = (k, k, W - k, H - k). Forward the inset shrinks from Z (the centre line) to 0, so
// the picture grows out of the centre; Reverse (read here, one routine serves both) grows it
// from 0 to Z. Width and height scale separately, so a small rectangle flattens the picture.
// Z, half the picture area's smaller side, is both the number of steps and the end value.
void DrawZoom(const TDrawContext& c)
{
    const std::int64_t W = std::min<std::int64_t>(c.ControlWidth, c.PictureWidth());
    const std::int64_t H = std::min<std::int64_t>(c.ControlHeight, c.PictureHeight());
    const std::int64_t Z = EndOfZoom(LayoutOf(c)).Value;  // min(W, H) / 2
    const std::int64_t P = c.Progress;

    // The reverse frame at P is the forward frame at Z - P.
    const std::int64_t k = c.Reverse ? P : Z - P;
    c.CopyToFrame(Rect64(0, 0, W, H), Rect64(k, k, W - k, H - k));
}

} // namespace trelvix
