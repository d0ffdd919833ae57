#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "component/DrawContext.h"
#include "component/PixelBuffer.h"
#include "platform/graphics/Dib.h"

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

// Rows of pixels as a recomputation sees them: buffer row FirstRow + r (counted from the
// bottom, as the buffer counts them) at Row(r), Width pixels of Channels bytes each, blue,
// green and red first. A band of the pixel buffer has three bytes a pixel. The frame's own
// rows, which stand in for it where that gives the same frame (see DrawThroughPixelBuffer),
// have four, and come before the picture's pixels are in them: those are still at Source
// (laid out as the rows are, their fourth bytes any value). A recomputation either writes
// every byte of every row from Pixels(r) and calls Filled(), or calls Take() and works in
// place; rows it leaves untaken are taken after it. Taken rows have every fourth byte 0, and
// a recomputation keeps it 0: it treats it as one more channel whose reference value is 0, or
// leaves it alone. Rows behind the picture (TRowsBehind) come with fourth bytes 0 as well.
struct TPixelRows {
    std::uint8_t* First = nullptr;  // row 0
    std::ptrdiff_t Pitch = 0;       // bytes from one row to the next
    std::int32_t FirstRow = 0, Rows = 0, Width = 0, Channels = 3;
    const std::uint8_t* Source = nullptr;  // row 0's pixels until the rows are taken or filled

    std::uint8_t* Row(std::int32_t r) const { return First + r * Pitch; }
    // The pixels of row r as they are before the recomputation.
    const std::uint8_t* Pixels(std::int32_t r) const { return (Source ? Source : First) + r * Pitch; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Channels); }

    // Brings the pixels into the rows, each fourth byte cleared as the buffer drops it. (The
    // rows of the frame and of the picture lie one after another upwards from the last one.)
    void Take()
    {
        if (!Source)
            return;
        CopyPixelsDroppingFourthBytes(reinterpret_cast<std::uint32_t*>(Row(Rows - 1)),
                                      reinterpret_cast<const std::uint32_t*>(Pixels(Rows - 1)),
                                      static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Width));
        Source = nullptr;
    }
    // Says that the recomputation wrote every byte of the rows from their pixels.
    void Filled() { Source = nullptr; }

    static TPixelRows Of(PixelBuffer& buffer)
    {
        return {buffer.Bits.get(), static_cast<std::ptrdiff_t>(DibStride(buffer.Header.biWidth, 24)), buffer.FirstRow,
                buffer.Rows, buffer.Header.biWidth, 3};
    }
};

// Whether the frame's own rows may stand in for the pixel buffer: the buffer's conversions
// are the platform's (which only reorder bytes and drop each pixel's fourth one), a pixel's
// bytes lie in memory as blue, green, red, and the buffer could hold the picture at all.
inline bool RecomputesInPlace(const TBitmap& picture)
{
    const TDibConversion& conversion = PixelBufferConversion();
    return std::endian::native == std::endian::little && conversion.Get == &GetDIBits &&
           conversion.Set == &SetDIBits && !picture.Empty() &&
           std::uint64_t{DibStride(picture.Width(), 24)} * static_cast<std::uint32_t>(picture.Height()) <= UINT32_MAX;
}

// The frame of an effect that recomputes the picture's pixels, each from its own old value
// and values of the bottom row's first pixel: takes a pixel buffer of the picture, gives the
// frame the picture's size, lets `recompute` change the buffer, and writes the buffer into
// the frame, also when `recompute` or the resizing raises.
//
// The buffer is taken, recomputed and written in bands of rows, bottom band first:
// `start(band)` runs once, on the first band (it holds buffer row 0), before
// `recompute(band)` runs on every band; both take the band as TPixelRows. Each pixel's new
// value depends on nothing a band lacks, so the frame comes out as from one buffer of the
// whole picture. An error in the resizing, `start` or `recompute` leaves the rest of the
// buffer as the picture, which is still written before the error passes on; a band that
// cannot be taken or written raises at once, the frame keeping what was written.
//
// A recomputation works on each channel byte alone (the same for every pixel layout), so
// where RecomputesInPlace holds it runs on the frame's own rows, four bytes a pixel, reading
// the picture's rows (see TPixelRows): the same frame without the two conversions.
template <typename Start, typename Recompute>
void DrawThroughPixelBuffer(const TDrawContext& c, Start start, Recompute recompute)
{
    const std::int32_t height = c.PictureHeight();
    if (RecomputesInPlace(c.Picture)) {
        const std::int32_t width = c.PictureWidth();
        const auto bandRows = static_cast<std::int32_t>(
            std::max<std::uint64_t>(1, PixelBandBytes / (std::uint64_t{4} * static_cast<std::uint32_t>(width))));
        std::exception_ptr error;
        try {
            c.Frame.SetHeight(height);
            c.Frame.SetWidth(width);
        } catch (...) {
            error = std::current_exception();
        }
        // A frame that could not take the picture's size takes no row, as the buffer's
        // conversion into it would say.
        if (c.Frame.Width() != width || c.Frame.Height() != height)
            throw EBitmapConvert("Unable to set bitmap.");
        for (std::int32_t first = 0; first < height; first += bandRows) {
            const auto rows = static_cast<std::uint32_t>(std::min(bandRows, height - first));
            TPixelRows band{reinterpret_cast<std::uint8_t*>(
                                RowsForRecompute(c.Frame, static_cast<std::uint32_t>(first), rows)),
                            -static_cast<std::ptrdiff_t>(4 * static_cast<std::size_t>(width)), first,
                            static_cast<std::int32_t>(rows), width, 4,
                            reinterpret_cast<const std::uint8_t*>(c.Picture.ScanLine(height - 1 - first))};
            if (!error) {
                try {
                    if (first == 0)
                        start(static_cast<const TPixelRows&>(band));
                    recompute(band);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            band.Take();
            EndRowsRecompute(c.Frame, rows);
        }
        if (error)
            std::rethrow_exception(error);
        return;
    }

    const std::int32_t bandRows = PixelBandRows(c.PictureWidth());
    PixelBuffer band = LoadPixelBuffer(c.Picture, 0, std::min(bandRows, height));
    std::exception_ptr error;
    try {
        c.Frame.SetHeight(c.PictureHeight());
        c.Frame.SetWidth(c.PictureWidth());
        start(static_cast<const TPixelRows&>(TPixelRows::Of(band)));
    } catch (...) {
        error = std::current_exception();
    }
    for (;;) {
        const std::int32_t next = band.FirstRow + band.Rows;
        PrefetchPixelBuffer(c.Picture, next, std::min(bandRows, height - next));
        if (!error) {
            try {
                TPixelRows rows = TPixelRows::Of(band);
                recompute(rows);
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
// beyond it), whose rows an effect reads beside the picture's, band for band, through
// TRowsBehind. Nothing without a backdrop.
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

// The rows of `behind` (a bitmap of the picture's size) behind a band, laid out as the band
// is: a band of the pixel buffer gets the same band of a buffer of `behind`, the frame's own
// rows a copy of those of `behind` with every fourth byte cleared.
class TRowsBehind {
public:
    TRowsBehind(const TBitmap& behind, const TPixelRows& band)
    {
        if (band.Channels == 3) {
            FBuffer = LoadPixelBuffer(behind, band.FirstRow, band.Rows);
            FRows = TPixelRows::Of(FBuffer);
            return;
        }
        // Buffer row r is image row Height - 1 - r: the band's rows lie one after another from
        // image row Height - FirstRow - Rows on.
        const auto width = static_cast<std::size_t>(band.Width);
        FPixels.resize(width * static_cast<std::size_t>(band.Rows));
        CopyPixelsDroppingFourthBytes(FPixels.data(), behind.ScanLine(behind.Height() - band.FirstRow - band.Rows),
                                      FPixels.size());
        FRows = {reinterpret_cast<std::uint8_t*>(FPixels.data() + (FPixels.size() - width)), band.Pitch, band.FirstRow,
                 band.Rows, band.Width, 4};
    }

    const std::uint8_t* Row(std::int32_t r) const { return FRows.Row(r); }

private:
    PixelBuffer FBuffer;
    std::vector<std::uint32_t> FPixels;
    TPixelRows FRows;
};

} // namespace trelvix
