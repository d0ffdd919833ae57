#include "platform/graphics/Dib.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"

namespace trelvix {
namespace {

bool Fits(const TBitmap& bitmap, const TBitmapInfoHeader& info)
{
    return info.biBitCount == 24 && info.biCompression == BI_RGB && info.biPlanes == 1 &&
           info.biWidth == bitmap.Width() && info.biHeight == bitmap.Height() && !bitmap.Empty();
}

std::uint32_t RowsFrom(const TBitmapInfoHeader& info, std::uint32_t startScan, std::uint32_t scanLines)
{
    const auto height = static_cast<std::uint32_t>(info.biHeight);
    if (startScan >= height)
        return 0;
    return std::min(scanLines, height - startScan);
}

} // namespace

int GetDIBits(const TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines, void* bits,
              TBitmapInfoHeader& info)
{
    if (!Fits(bitmap, info))
        return 0;
    const std::uint32_t stride = DibStride(info.biWidth, 24);
    if (!bits) {
        const std::uint64_t bytes = std::uint64_t{stride} * static_cast<std::uint32_t>(info.biHeight);
        if (bytes > UINT32_MAX)
            return 0;
        info.biSizeImage = static_cast<std::uint32_t>(bytes);
        return static_cast<int>(RowsFrom(info, startScan, scanLines));
    }
    const std::uint32_t rows = RowsFrom(info, startScan, scanLines);
    const std::int32_t width = info.biWidth;
    auto* out = static_cast<std::uint8_t*>(bits);
    for (std::uint32_t r = startScan; r < startScan + rows; ++r) {
        const std::uint32_t* in = bitmap.ScanLine(info.biHeight - 1 - static_cast<std::int32_t>(r));
        std::uint8_t* row = out + static_cast<std::size_t>(r) * stride;
        for (std::int32_t c = 0; c < width; ++c) {
            const std::uint32_t p = in[c];
            row[3 * c] = static_cast<std::uint8_t>(p);
            row[3 * c + 1] = static_cast<std::uint8_t>(p >> 8);
            row[3 * c + 2] = static_cast<std::uint8_t>(p >> 16);
        }
        std::fill(row + 3 * width, row + stride, std::uint8_t{0});
    }
    return static_cast<int>(rows);
}

int SetDIBits(TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines, const void* bits,
              const TBitmapInfoHeader& info)
{
    if (!bits || !Fits(bitmap, info))
        return 0;
    const std::uint32_t stride = DibStride(info.biWidth, 24);
    const std::uint32_t rows = RowsFrom(info, startScan, scanLines);
    const std::int32_t width = info.biWidth;
    const auto* in = static_cast<const std::uint8_t*>(bits);
    for (std::uint32_t r = startScan; r < startScan + rows; ++r) {
        std::uint32_t* out = bitmap.ScanLine(info.biHeight - 1 - static_cast<std::int32_t>(r));
        const std::uint8_t* row = in + static_cast<std::size_t>(r) * stride;
        for (std::int32_t c = 0; c < width; ++c)
            out[c] = static_cast<std::uint32_t>(row[3 * c]) |
                     static_cast<std::uint32_t>(row[3 * c + 1]) << 8 |
                     static_cast<std::uint32_t>(row[3 * c + 2]) << 16;
    }
    if (rows > 0)
        bitmap.Changed();
    return static_cast<int>(rows);
}

} // namespace trelvix
