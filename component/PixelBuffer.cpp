/*
 * Copies pixels between bitmaps and 24-bit buffers through a replaceable pair of conversion
 * routines. A load calls the routine twice, first without memory to learn the size and then to
 * copy. A store frees the buffer's memory whether or not the write succeeds, so each loaded buffer
 * can be stored once.
 */
#include "component/PixelBuffer.h"

#include "platform/graphics/Portability.h"

namespace trelvix {

TDibConversion& PixelBufferConversion()
{
    static TDibConversion conversion;
    return conversion;
}

PixelBuffer LoadPixelBuffer(const TBitmap& bitmap)
{
    return LoadPixelBuffer(bitmap, 0, bitmap.Height());
}

PixelBuffer LoadPixelBuffer(const TBitmap& bitmap, std::int32_t firstRow, std::int32_t rows)
{
    PixelBuffer buffer;
    TBitmapInfoHeader& h = buffer.Header;
    h.biSize = 40;
    h.biWidth = bitmap.Width();
    h.biHeight = bitmap.Height();
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    // Zero lets the code below tell whether the size query filled it in.
    h.biSizeImage = 0;
    h.biClrUsed = 0;

    const auto start = static_cast<std::uint32_t>(firstRow), count = static_cast<std::uint32_t>(rows);
    // The result is not checked: a size left at 0 is worked out below, and the real copy is
    // checked.
    PixelBufferConversion().Get(bitmap, start, count, nullptr, h);
    const std::uint64_t stride = DibStride(h.biWidth, h.biBitCount);
    if (h.biSizeImage == 0) {
        // A row of 3 pixels takes 9 bytes, padded to 12, so 5 rows need 60. The product is 64-bit
        // so that a huge picture is caught instead of wrapping.
        const std::uint64_t bytes = stride * static_cast<std::uint32_t>(h.biHeight);
        if (bytes > UINT32_MAX)  // the header cannot describe a copy this large
            throw EBitmapConvert("Unable to get bitmap.");
        h.biSizeImage = static_cast<std::uint32_t>(bytes);
    }
    // The whole picture takes what the platform asks for; a band its own rows.
    const bool whole = firstRow == 0 && rows == h.biHeight;
    buffer.Size = whole ? h.biSizeImage : static_cast<std::uint32_t>(stride * count);
    buffer.FirstRow = firstRow;
    buffer.Rows = rows;
    buffer.Bits.Allocate(buffer.Size);
    if (PixelBufferConversion().Get(bitmap, start, count, buffer.Bits.get(), h) == 0) {
        buffer.Bits.reset();
        buffer.Size = 0;
        throw EBitmapConvert("Unable to get bitmap.");
    }
    return buffer;
}

void PrefetchPixelBuffer(const TBitmap& bitmap, std::int32_t firstRow, std::int32_t rows)
{
    if (rows <= 0)
        return;
    const auto width = static_cast<std::size_t>(bitmap.Width());
    // Buffer rows count from the bottom. With Height 10, firstRow 2 and 3 rows, the band is image
    // rows 5 to 7, so reading starts at row 5.
    const std::uint32_t* top = bitmap.ScanLine(bitmap.Height() - firstRow - rows);
    const std::size_t pixels = static_cast<std::size_t>(rows) * width;
    // 16 pixels of 4 bytes are 64 bytes, a common cache line.
    for (std::size_t i = 0; i < pixels; i += 16)
        PrefetchForRead(top + i);
}

void StorePixelBuffer(TBitmap& bitmap, PixelBuffer& buffer)
{
    const auto rows = static_cast<std::uint32_t>(buffer.Rows);
    const int written = PixelBufferConversion().Set(bitmap, static_cast<std::uint32_t>(buffer.FirstRow), rows,
                                                    buffer.Bits.get(), buffer.Header);
    buffer.Bits.reset();
    buffer.Size = 0;
    if (written < 0 || static_cast<std::uint32_t>(written) != rows)
        throw EBitmapConvert("Unable to set bitmap.");
}

} // namespace trelvix
