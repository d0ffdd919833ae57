#pragma once
#include <cstddef>
#include <cstdint>

namespace trelvix {

class TBitmap;

// Header of a device-independent pixel copy.
struct TBitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: rows stored bottom-up
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

constexpr std::uint32_t BI_RGB = 0;

// Bytes per row of a DIB: width * bits per pixel, rounded up to whole 32-bit words.
constexpr std::uint32_t DibStride(std::int32_t width, std::uint16_t bitCount)
{
    return static_cast<std::uint32_t>(((static_cast<std::uint64_t>(width) * bitCount + 31) & ~std::uint64_t{31}) / 8);
}

// Copies rows of `bitmap` into `bits`, a 24-bit bottom-up DIB described by `info`: scan lines
// `startScan` to `startScan + scanLines - 1`, counted from the bottom, the first of them at the
// start of `bits`. With `bits` null only fills in info.biSizeImage (the size of the whole
// image). Returns the number of rows copied; 0 when the header does not describe a 24-bit,
// uncompressed, bottom-up copy of the bitmap's width and height.
int GetDIBits(const TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines, void* bits,
              TBitmapInfoHeader& info);

// Writes rows of a 24-bit bottom-up DIB into `bitmap` (which must have the DIB's width and
// height): `bits` holds scan lines `startScan` to `startScan + scanLines - 1`, counted from
// the bottom. Returns the number of rows written; 0 when the header does not fit the bitmap.
int SetDIBits(TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines, const void* bits,
              const TBitmapInfoHeader& info);

// The round trip of GetDIBits and SetDIBits without the 24-bit copy between, for a caller
// that recomputes channel bytes in the bitmap's own rows: scan lines `startScan` to
// `startScan + scanLines - 1` (counted from the bottom, all within the bitmap) of `bitmap`,
// which the caller writes whole; returns the pixels of scan line `startScan`, and scan line
// `startScan + r` lies r image rows above it. Each pixel's bytes lie in memory as blue, green,
// red and a fourth byte on little-endian processors.
std::uint32_t* RowsForRecompute(TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines);

// Ends the recomputation of `scanLines` scan lines (a recomputation that keeps every fourth
// byte 0): tells the bitmap's change, as SetDIBits does.
void EndRowsRecompute(TBitmap& bitmap, std::uint32_t scanLines);

// out[i] = in[i] with its fourth byte cleared, for i < count: pixels as the 24-bit copy keeps
// them.
void CopyPixelsDroppingFourthBytes(std::uint32_t* out, const std::uint32_t* in, std::size_t count);

} // namespace trelvix
