#pragma once
#include "component/DrawContext.h"
#include "component/PixelBuffer.h"

namespace trelvix {

// The frame of an effect that recomputes the picture's pixels: takes a pixel buffer of the
// picture, gives the frame the picture's size, lets `recompute` change the buffer (and decide
// the end of the effect), and writes the buffer into the frame, also when `recompute` or the
// resizing raises.
template <typename Recompute>
void DrawThroughPixelBuffer(TDrawContext& c, Recompute recompute)
{
    PixelBuffer buffer = LoadPixelBuffer(c.Picture);
    try {
        c.Frame.SetHeight(c.PictureHeight());
        c.Frame.SetWidth(c.PictureWidth());
        recompute(buffer);
    } catch (...) {
        StorePixelBuffer(c.Frame, buffer);
        throw;
    }
    StorePixelBuffer(c.Frame, buffer);
}

} // namespace trelvix
