#pragma once
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Export.h"
#include "PenBrush.h"
#include "Rect.h"

namespace trelvix {

class TBitmap;
class TRunArea;  // RunArea.h

// One line of a stretching copy along a column (or a row): the edges of its source span and
// of its destination along the line, either pair possibly reversed, as a TRect's edges are.
struct TLineCopy {
    std::int32_t Src1, Src2;
    std::int32_t Dst1, Dst2;
};

// The drawing surface of a bitmap. Every operation takes rectangles by the same rules:
// Right/Bottom exclusive; a reversed rectangle stands for the area between its edges; parts
// outside the bitmap are clipped; all coordinate arithmetic is 64-bit, and the work done is
// proportional to the clipped area, never to the rectangle.
class TRELVIX_EXPORT TCanvas {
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

    // As CopyRect, with the same spans (so nothing moves), but a destination pixel whose span
    // holds several source pixels takes their average, each channel rounded to the nearest
    // value, instead of their AND: shrinking filters, enlarging repeats pixels as CopyRect
    // does.
    void SmoothCopyRect(const TRect64& dest, const TCanvas& source, const TRect64& src);

    // As CopyRect, but every resulting pixel equal to `color` is painted in the brush colour
    // instead (left unchanged when the brush is clear).
    void BrushCopy(const TRect& dest, const TBitmap& source, const TRect& src, TColor color);

    // Fills the rectangle with the brush (its colour, and its picture where it has one, see
    // TBrush); a clear brush fills nothing.
    void FillRect(const TRect& rect);

    // The verbs below each stand for a series of the calls above, with exactly their pixels,
    // drawn row by row over the clipped area only.

    // In place over an area (see RunArea.h, which the library keeps to itself), for every rectangle R of it: CopyRect(R,
    // source, R); FillRect(R); BrushCopy(R, source, R, color).
    void CopyArea(const TRunArea& area, const TCanvas& source);
    void FillArea(const TRunArea& area);
    void BrushCopyArea(const TRunArea& area, const TBitmap& source, TColor color);

    // Columns moved down each by its own amount: for every i, column x = left + i of the
    // source rows between `top` and `bottom` goes to column x of this canvas, unscaled, moved
    // down by shifts[i] (up where negative): CopyRect((x, top + shifts[i], x + 1, bottom +
    // shifts[i]), source, (x, top, x + 1, bottom)), its edges taken in 64 bits.
    void CopyShiftedColumns(const TCanvas& source, std::int64_t left, std::int32_t top, std::int32_t bottom,
                            const std::vector<std::int64_t>& shifts);

    // Lines stretched each by its own span: for every i, column (or row) x = first + i takes
    // CopyRect((x, lines[i].Dst1, x + 1, lines[i].Dst2), source, (x, lines[i].Src1, x + 1,
    // lines[i].Src2)), and for rows the same with the axes swapped; edges taken in 64 bits.
    void StretchColumns(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines);
    void StretchRows(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines);
    // The same, each line filtered as SmoothCopyRect filters.
    void SmoothStretchColumns(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines);
    void SmoothStretchRows(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& lines);

    // Outline on the rectangle's first and last columns and rows with the pen (dashes of
    // 18 pixels with gaps of 6 for psDash), interior filled with the brush unless it is clear.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // The pixel's colour, or clInvalid outside the bitmap.
    TColor Pixels(std::int32_t x, std::int32_t y) const;
    // Sets one pixel; outside the bitmap nothing happens.
    void SetPixels(std::int32_t x, std::int32_t y, TColor color);

private:
    // The brush's picture, when it has pixels.
    const TBitmap* BrushPicture() const;

    TBitmap& FBitmap;
};

} // namespace trelvix
