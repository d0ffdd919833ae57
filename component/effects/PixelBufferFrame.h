#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

#include "component/DrawContext.h"
#include "component/PixelBuffer.h"

namespace trelvix {

// Bytes of pixel buffer converted at a time: a band this size stays in the processor's cache
// between its conversion from the picture, its recomputation and its conversion into the
// frame, so each pixel crosses main memory only on its way in and on its way out.
inline constexpr std::uint32_t PixelBandBytes = 64 * 1024;

// Buffer rows per band for a picture `width` pixels wide: at least one.
inline std::int32_t PixelBandRows(std::int32_t width)
{
    const std::uint32_t stride = DibStride(width, 24);
    return static_cast<std::int32_t>(std::max<std::uint32_t>(1, PixelBandBytes / std::max<std::uint32_t>(stride, 1)));
}

// The frame of an effect that recomputes the picture's pixels, each from its own old value
// and values of the bottom row's first pixel: takes a pixel buffer of the picture, gives the
// frame the picture's size, lets `recompute` change the buffer, and writes the buffer into
// the frame, also when `recompute` or the resizing raises.
//
// The buffer is taken, recomputed and written in bands of rows, bottom band first:
// `start(band)` runs once, on the first band (it holds buffer row 0), before
// `recompute(band)` runs on every band. Each pixel's new value depends on nothing a band
// lacks, so the frame comes out as from one buffer of the whole picture. An error in the
// resizing, `start` or `recompute` leaves the rest of the buffer as the picture, which is
// still written before the error passes on; a band that cannot be taken or written raises
// at once, the frame keeping what was written.
template <typename Start, typename Recompute>
void DrawThroughPixelBuffer(const TDrawContext& c, Start start, Recompute recompute)
{
    const std::int32_t height = c.PictureHeight();
    const std::int32_t bandRows = PixelBandRows(c.PictureWidth());
    PixelBuffer band = LoadPixelBuffer(c.Picture, 0, std::min(bandRows, height));
    std::exception_ptr error;
    try {
        c.Frame.SetHeight(c.PictureHeight());
        c.Frame.SetWidth(c.PictureWidth());
        start(band);
    } catch (...) {
        error = std::current_exception();
    }
    for (;;) {
        const std::int32_t next = band.FirstRow + band.Rows;
        PrefetchPixelBuffer(c.Picture, next, std::min(bandRows, height - next));
        if (!error) {
            try {
                recompute(band);
            } catch (...) {
                error = std::current_exception();
            }
        }
        StorePixelBuffer(c.Frame, band);
        if (next >= height)
            break;
        band = LoadPixelBuffer(c.Picture, next, std::min(bandRows, height - next));
    }
    if (error)
        std::rethrow_exception(error);
}

// What lies behind the picture when the frame has a backdrop: a bitmap of the picture's size
// filled with the frame's brush (the backdrop at the top-left corner, the background colour
// beyond it), whose buffer rows an effect reads beside the picture's, band for band, with
// LoadPixelBuffer(*behind, band.FirstRow, band.Rows). Nothing without a backdrop.
inline std::unique_ptr<TBitmap> BackdropBehindPicture(const TDrawContext& c)
{
    if (!c.HasBackdrop())
        return nullptr;
    auto behind = std::make_unique<TBitmap>();
    behind->SetSize(c.PictureWidth(), c.PictureHeight());
    behind->Canvas().Brush = c.Frame.Canvas().Brush;
    behind->Canvas().FillRect(Rect(0, 0, c.PictureWidth(), c.PictureHeight()));
    return behind;
}

} // namespace trelvix
