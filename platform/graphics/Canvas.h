#pragma once
#include <cstdint>

#include "platform/graphics/Color.h"
#include "platform/graphics/PenBrush.h"
#include "platform/graphics/Rect.h"

namespace trelvix {

class TBitmap;

// The drawing surface of a bitmap. Every operation takes rectangles by the same rules:
// Right/Bottom exclusive; a reversed rectangle stands for the area between its edges; parts
// outside the bitmap are clipped; all coordinate arithmetic is 64-bit, and the work done is
// proportional to the clipped area, never to the rectangle.
class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : FBitmap(owner) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;

    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }

    // Stretching copy from `source` rectangle `src` to rectangle `dest` of this canvas.
    // Exactly one reversed rectangle of the pair on an axis mirrors that axis. Destination
    // pixel i of an axis with extents d (dest) and s (source) takes the source span
    // [i*s/d, max((i+1)*s/d, i*s/d + 1)): enlarging repeats pixels, shrinking combines the
    // whole span (both axes) by bitwise AND. Source pixels outside the source bitmap take no
    // part; a destination pixel whose span lies wholly outside is left unchanged.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& src);
    // The same copy between rectangles whose edges may lie beyond the 32-bit range.
    void CopyRect(const TRect64& dest, const TCanvas& source, const TRect64& src);

    // As CopyRect, but every resulting pixel equal to `color` is painted in the brush colour
    // instead (left unchanged when the brush is clear).
    void BrushCopy(const TRect& dest, const TBitmap& source, const TRect& src, TColor color);

    // Fills the rectangle with the brush; a clear brush fills nothing.
    void FillRect(const TRect& rect);

    // Outline on the rectangle's first and last columns and rows with the pen (dashes of
    // 18 pixels with gaps of 6 for psDash), interior filled with the brush unless it is clear.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // The pixel's colour, or clInvalid outside the bitmap.
    TColor Pixels(std::int32_t x, std::int32_t y) const;
    // Sets one pixel; outside the bitmap nothing happens.
    void SetPixels(std::int32_t x, std::int32_t y, TColor color);

private:
    TBitmap& FBitmap;
};

} // namespace trelvix
