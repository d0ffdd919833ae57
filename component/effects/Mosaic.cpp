#include <cstdint>

#include "component/effects/Effects.h"

namespace trelvix {

// The picture is shrunk into a small image and stretched back over the frame, so that every
// pixel of the small image becomes one block. The level k halves the image's sides k times:
// forward k runs from Delta down to 0 (sharp), in reverse from 0 up to Delta. With a backdrop
// the blocks are those of the picture over the backdrop.
void DrawMosaic(const TDrawContext& c)
{
    const std::int64_t P = c.Progress;
    const std::int64_t D = c.Delta;
    const std::int32_t CW = c.Frame.Width(), CH = c.Frame.Height();

    const TRect full = Rect(0, 0, CW, CH);

    // Only the low five bits of the level count (k = -1 halves 31 times, k = 33 once).
    const std::int64_t k = c.Reverse ? P : D - P;
    const auto shift = static_cast<unsigned>(k & 31);
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(CW) >> shift);
    const auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(CH) >> shift);

    // At level 0 both copies are one to one. When the picture covers the whole frame the
    // first copy writes every pixel of the small image, so the two copies together are one
    // copy of the picture's top-left region.
    if (w == CW && h == CH && c.PictureWidth() >= CW && c.PictureHeight() >= CH) {
        c.CopyToFrame(full, full);
        return;
    }

    // The small image is the w x h rect `reduced`, centred in a frame-sized area. Nothing
    // outside that rect is ever written or read, and both copies lie wholly inside it, so a
    // bitmap of just w x h pixels, with the rect moved to its origin, gives the same pixels
    // without filling and holding a whole frame's worth of memory. A new bitmap starts in its
    // canvas's brush colour, which is what the enlargement shows where the picture does not
    // reach.
    TBitmap reduction;
    reduction.SetHeight(h);
    reduction.SetWidth(w);
    const TRect reduced = Rect(0, 0, w, h);

    if (c.HasBackdrop())
        c.Stretch(reduction.Canvas(), reduced, c.Frame.Canvas(), full);  // the backdrop, as composed
    c.Stretch(reduction.Canvas(), reduced, c.Picture.Canvas(), full);
    c.Stretch(c.FrameCanvas(), full, reduction.Canvas(), reduced);
}

} // namespace trelvix
