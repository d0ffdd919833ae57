#include "component/PixelBuffer.h"

namespace trelvix {

TDibConversion& PixelBufferConversion()
{
    static TDibConversion conversion;
    return conversion;
}

PixelBuffer LoadPixelBuffer(const TBitmap& bitmap)
{
    PixelBuffer buffer;
    TBitmapInfoHeader& h = buffer.Header;
    h.biSize = 40;
    h.biWidth = bitmap.Width();
    h.biHeight = bitmap.Height();
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = 0;
    h.biClrUsed = 0;

    const auto rows = static_cast<std::uint32_t>(h.biHeight);
    PixelBufferConversion().Get(bitmap, 0, rows, nullptr, h);
    if (h.biSizeImage == 0) {
        const std::uint64_t bytes = std::uint64_t{DibStride(h.biWidth, h.biBitCount)} * rows;
        if (bytes > UINT32_MAX)  // the header cannot describe a copy this large
            throw EBitmapConvert("Unable to get bitmap.");
        h.biSizeImage = static_cast<std::uint32_t>(bytes);
    }
    buffer.Size = h.biSizeImage;
    buffer.Bits.Allocate(buffer.Size);
    if (PixelBufferConversion().Get(bitmap, 0, rows, buffer.Bits.get(), h) == 0) {
        buffer.Bits.reset();
        buffer.Size = 0;
        throw EBitmapConvert("Unable to get bitmap.");
    }
    return buffer;
}

void StorePixelBuffer(TBitmap& bitmap, PixelBuffer& buffer)
{
    const auto rows = static_cast<std::uint32_t>(buffer.Header.biHeight);
    const int written = PixelBufferConversion().Set(bitmap, 0, rows, buffer.Bits.get(), buffer.Header);
    buffer.Bits.reset();
    buffer.Size = 0;
    if (written < 0 || static_cast<std::uint32_t>(written) != rows)
        throw EBitmapConvert("Unable to set bitmap.");
}

} // namespace trelvix
