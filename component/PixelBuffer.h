#pragma once
#include <cstdint>
#include <cstddef>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/PixelPool.h"

namespace trelvix {

// Raised when a bitmap cannot be converted to or from a pixel buffer.
class EBitmapConvert : public Exception {
public:
    using Exception::Exception;
};

// The pixel memory of a buffer. It comes from the bitmaps' pool, so that an animation that
// takes a buffer on every paint touches no new pages.
class TPixelMemory {
public:
    void Allocate(std::size_t bytes) { FBlock = AcquirePixels((bytes + 3) / 4); }
    std::uint8_t* get() const { return reinterpret_cast<std::uint8_t*>(FBlock.get()); }
    void reset() { FBlock.reset(); }
    explicit operator bool() const { return FBlock != nullptr; }

private:
    PixelBlock FBlock{nullptr, PixelBlockDeleter{0}};
};

// A 24-bit, bottom-up copy of a picture's pixels: buffer row r holds image row Height - 1 - r,
// each pixel is blue, green, red, and every row is padded to a multiple of 4 bytes. The copy
// holds the whole picture, or a band of its buffer rows (FirstRow and on): the header always
// describes the whole picture, and the band's first row lies at the start of the memory.
struct PixelBuffer {
    TBitmapInfoHeader Header;
    TPixelMemory Bits;                     // the pixel memory; null when the buffer is empty
    std::uint32_t Size = 0;                // bytes of pixel memory
    std::int32_t FirstRow = 0;             // the buffer row the memory starts with
    std::int32_t Rows = 0;                 // the buffer rows the memory holds

    bool Empty() const { return !Bits; }
};

// Copies `bitmap` into a new buffer. Raises EBitmapConvert("Unable to get bitmap.") when
// nothing could be copied; no memory is then left allocated.
PixelBuffer LoadPixelBuffer(const TBitmap& bitmap);

// The same for the `rows` buffer rows from `firstRow` on only (0 <= firstRow, rows <= the
// rows left from firstRow).
PixelBuffer LoadPixelBuffer(const TBitmap& bitmap, std::int32_t firstRow, std::int32_t rows);

// Asks for the pixels of `bitmap` that LoadPixelBuffer(bitmap, firstRow, rows) will read,
// ahead of their use, so that they arrive while other work goes on. Changes nothing.
void PrefetchPixelBuffer(const TBitmap& bitmap, std::int32_t firstRow, std::int32_t rows);

// Writes every row of `buffer` into `bitmap` (which has the buffer's size), frees the pixel
// memory, then raises EBitmapConvert("Unable to set bitmap.") unless all rows were written.
void StorePixelBuffer(TBitmap& bitmap, PixelBuffer& buffer);

// Address of the blue byte of buffer row r, column c. No bounds check.
inline std::uint8_t* PixelAt(std::uint8_t* bits, const TBitmapInfoHeader& header, std::int32_t r,
                             std::int32_t c)
{
    return bits + static_cast<std::size_t>(r) * DibStride(header.biWidth, header.biBitCount) +
           3 * static_cast<std::size_t>(c);
}

// The conversion routines the buffer uses. Tests swap them to make a conversion fail.
struct TDibConversion {
    int (*Get)(const TBitmap&, std::uint32_t, std::uint32_t, void*, TBitmapInfoHeader&) = GetDIBits;
    int (*Set)(TBitmap&, std::uint32_t, std::uint32_t, const void*, const TBitmapInfoHeader&) = SetDIBits;
};
TDibConversion& PixelBufferConversion();

} // namespace trelvix
