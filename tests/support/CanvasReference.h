#pragma once
// A deliberately slow, per-pixel reading of the canvas's rules, on plain arrays of pixels.
// The canvas tests and the canvas fuzz target check the canvas against it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace trelvix::test {

// A picture as plain pixels, row by row, 0x00RRGGBB each.
struct TReferenceImage {
    std::int32_t W = 0, H = 0;
    std::vector<std::uint32_t> P;

    std::uint32_t& At(std::int32_t x, std::int32_t y) { return P[static_cast<std::size_t>(y) * W + x]; }
    std::uint32_t At(std::int32_t x, std::int32_t y) const { return P[static_cast<std::size_t>(y) * W + x]; }
};

// CopyRect (replaceColor empty) or BrushCopy (every result equal to replaceColor becomes
// `brush`, or keeps the destination's pixel when the brush is clear, i.e. `brush` empty) of
// rect `s` of `src` onto rect `d` of `dst`, with edges of any 64-bit value. `src` may be `dst`
// itself.
void ReferenceCopy(TReferenceImage& dst, const TReferenceImage& src, const TRect64& d, const TRect64& s,
                   std::optional<std::uint32_t> replaceColor = std::nullopt,
                   std::optional<std::uint32_t> brush = std::nullopt);

// SmoothCopyRect: the spans of CopyRect, each destination pixel the average of its span's
// pixels, channel by channel, rounded to the nearest value (halves up).
void ReferenceSmoothCopy(TReferenceImage& dst, const TReferenceImage& src, const TRect64& d, const TRect64& s);

// FillRect with a solid brush of colour `color` and, where it has pixels, the brush's
// picture `picture`, placed unscaled at the origin; edges of any 64-bit value.
void ReferenceFill(TReferenceImage& dst, const TRect64& d, std::uint32_t color,
                   const TReferenceImage* picture = nullptr);

// Rectangle(x1, y1, x2, y2): the outline in `pen` (dashed: 18 pixels drawn, 6 left out, the
// pattern running clockwise from the top-left corner), the inside in `brush` unless it is
// empty (a clear brush).
void ReferenceRectangle(TReferenceImage& dst, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint32_t pen, bool dashed, std::optional<std::uint32_t> brush);

// Resizing: the overlap keeps its pixels, the new area takes `fill`. Negative sizes count as 0.
void ReferenceResize(TReferenceImage& image, std::int32_t w, std::int32_t h, std::uint32_t fill);

// The pixels of a bitmap, and a bitmap given the pixels of an image.
TReferenceImage ImageOf(const TBitmap& bitmap);
void LoadImage(TBitmap& bitmap, const TReferenceImage& image);

} // namespace trelvix::test
