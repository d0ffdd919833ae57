// The 24-bit DIB conversion. Rows are converted four pixels at a time by a byte shuffle in
// 16-byte vectors (Highway, compiled for each target by foreach_target.h, which includes this
// file once per target), the rest by plain loops.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/Dib.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"
#include "hwy/cache_control.h"

#include "platform/graphics/Dib.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/VectorCode.h"

// One byte shuffle converts four pixels. Each step reads or writes 16 bytes for 12 of pixel
// data, so it stops while at least six pixels remain and leaves the rest to the plain loops.
// The vectors are 16 bytes on every target: the shuffle works within 16 bytes anyway.
HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns): no pixel done.
std::int32_t PackRowVector(const std::uint32_t*, std::uint8_t*, std::int32_t) { return 0; }
std::int32_t UnpackRowVector(const std::uint8_t*, std::uint32_t*, std::int32_t, bool) { return 0; }
std::size_t DropFourthBytesVector(std::uint32_t*, const std::uint32_t*, std::size_t) { return 0; }
#else
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::FixedTag<std::uint8_t, 16>;
using V = hn::Vec<D>;

// Four pixels as twelve bytes, in the low bytes of the result.
HWY_INLINE V PackFour(const std::uint32_t* in)
{
    const D d;
    alignas(16) static constexpr std::uint8_t Order[16] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 128, 128, 128, 128};
    return hn::TableLookupBytesOr0(hn::LoadU(d, reinterpret_cast<const std::uint8_t*>(in)), hn::Load(d, Order));
}

// Twelve bytes, the low ones of `v`, as four pixels. A streaming store (to a 16-byte aligned
// `out`) goes to memory without reading the destination's cache line first.
template <bool Streaming>
HWY_INLINE void UnpackFour(std::uint32_t* out, V v)
{
    const D d;
    alignas(16) static constexpr std::uint8_t Order[16] = {0, 1, 2, 128, 3, 4, 5, 128, 6, 7, 8, 128, 9, 10, 11, 128};
    const V pixels = hn::TableLookupBytesOr0(v, hn::Load(d, Order));
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
    if constexpr (Streaming)
        hn::Stream(pixels, d, bytes);
    else
        hn::StoreU(pixels, d, bytes);
}

std::int32_t PackRowVector(const std::uint32_t* in, std::uint8_t* out, std::int32_t width)
{
    const D d;
    std::int32_t c = 0;
    // Sixteen pixels make three whole 16-byte stores.
    for (; c + 16 <= width; c += 16) {
        const V a = PackFour(in + c), b = PackFour(in + c + 4), e = PackFour(in + c + 8), f = PackFour(in + c + 12);
        std::uint8_t* o = out + 3 * c;
        hn::StoreU(hn::Or(a, hn::ShiftLeftBytes<12>(d, b)), d, o);
        hn::StoreU(hn::Or(hn::ShiftRightBytes<4>(d, b), hn::ShiftLeftBytes<8>(d, e)), d, o + 16);
        hn::StoreU(hn::Or(hn::ShiftRightBytes<8>(d, e), hn::ShiftLeftBytes<4>(d, f)), d, o + 32);
    }
    for (; c + 6 <= width; c += 4)
        hn::StoreU(PackFour(in + c), d, out + 3 * c);
    return c;
}

template <bool Streaming>
HWY_INLINE std::int32_t UnpackRowShuffled(const std::uint8_t* in, std::uint32_t* out, std::int32_t width)
{
    const D d;
    std::int32_t c = 0;
    // Three whole 16-byte loads hold sixteen pixels.
    for (; c + 16 <= width; c += 16) {
        const std::uint8_t* i = in + 3 * c;
        const V a = hn::LoadU(d, i), b = hn::LoadU(d, i + 16), e = hn::LoadU(d, i + 32);
        UnpackFour<Streaming>(out + c, a);
        UnpackFour<Streaming>(out + c + 4, hn::CombineShiftRightBytes<12>(d, b, a));
        UnpackFour<Streaming>(out + c + 8, hn::CombineShiftRightBytes<8>(d, e, b));
        UnpackFour<Streaming>(out + c + 12, hn::ShiftRightBytes<4>(d, e));
    }
    for (; c + 6 <= width; c += 4)
        UnpackFour<Streaming>(out + c, hn::LoadU(d, in + 3 * c));
    return c;
}

std::int32_t UnpackRowVector(const std::uint8_t* in, std::uint32_t* out, std::int32_t width, bool streaming)
{
    return streaming ? UnpackRowShuffled<true>(in, out, width) : UnpackRowShuffled<false>(in, out, width);
}

// Whole vectors of the widest kind; returns how many pixels it did.
std::size_t DropFourthBytesVector(std::uint32_t* out, const std::uint32_t* in, std::size_t count)
{
    const hn::ScalableTag<std::uint32_t> d32;
    const std::size_t lanes = hn::Lanes(d32);
    const auto colour = hn::Set(d32, 0x00FFFFFFu);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(hn::And(hn::LoadU(d32, in + i), colour), d32, out + i);
    return i;
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {
namespace {

HWY_EXPORT(PackRowVector);
HWY_EXPORT(UnpackRowVector);
HWY_EXPORT(DropFourthBytesVector);

// Images of at least this many pixels (4 MB) are written with streaming stores.
constexpr std::uint64_t StreamingArea = 1 << 20;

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

// One image row of 0x00RRGGBB pixels to blue, green, red bytes, four pixels to three words.
void PackRow(const std::uint32_t* in, std::uint8_t* out, std::int32_t width)
{
    std::int32_t c = 0;
    if (VectorCodeRuns()) {
        c = HWY_DYNAMIC_DISPATCH(PackRowVector)(in, out, width);
        in += c;
        out += 3 * c;
    }
    for (; c + 4 <= width; c += 4, in += 4, out += 12) {
        const std::uint32_t words[3] = {(in[0] & 0xFFFFFFu) | (in[1] << 24),
                                        ((in[1] >> 8) & 0xFFFFu) | (in[2] << 16),
                                        ((in[2] >> 16) & 0xFFu) | (in[3] << 8)};
        std::memcpy(out, words, sizeof words);
    }
    for (; c < width; ++c, ++in, out += 3) {
        out[0] = static_cast<std::uint8_t>(*in);
        out[1] = static_cast<std::uint8_t>(*in >> 8);
        out[2] = static_cast<std::uint8_t>(*in >> 16);
    }
}

// One row of blue, green, red bytes to 0x00RRGGBB pixels. `streaming` lets the row go to
// memory past the cache: for an image too large for the cache to hold anyway.
void UnpackRow(const std::uint8_t* in, std::uint32_t* out, std::int32_t width, bool streaming)
{
    std::int32_t c = 0;
    if (VectorCodeRuns()) {
        if (streaming) {
            // Up to three pixels by the plain loop below, then 16-byte aligned stores.
            const auto head = static_cast<std::int32_t>(((16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16) / 4);
            if (head < width && reinterpret_cast<std::uintptr_t>(out) % 4 == 0) {
                UnpackRow(in, out, head, false);
                c = head + HWY_DYNAMIC_DISPATCH(UnpackRowVector)(in + 3 * head, out + head, width - head, true);
            }
        } else {
            c = HWY_DYNAMIC_DISPATCH(UnpackRowVector)(in, out, width, false);
        }
        in += 3 * c;
        out += c;
    }
    for (; c + 4 <= width; c += 4, in += 12, out += 4) {
        std::uint32_t w[3];
        std::memcpy(w, in, sizeof w);
        out[0] = w[0] & 0xFFFFFFu;
        out[1] = (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
        out[2] = (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
        out[3] = w[2] >> 8;
    }
    for (; c < width; ++c, in += 3, ++out)
        *out = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
               static_cast<std::uint32_t>(in[2]) << 16;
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
        std::uint8_t* row = out + static_cast<std::size_t>(r - startScan) * stride;
        PackRow(bitmap.ScanLine(info.biHeight - 1 - static_cast<std::int32_t>(r)), row, width);
        std::fill(row + 3 * static_cast<std::size_t>(width), row + stride, std::uint8_t{0});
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
    // The rows written are replaced whole: their old pixels need not be produced first.
    const auto height = info.biHeight;
    std::uint32_t* image = TBitmapPixels::RowsForOverwrite(
        bitmap, height - static_cast<std::int32_t>(startScan + rows), height - static_cast<std::int32_t>(startScan));
    const bool streaming = static_cast<std::uint64_t>(width) * static_cast<std::uint32_t>(height) >= StreamingArea;
    for (std::uint32_t r = startScan; r < startScan + rows; ++r) {
        std::uint32_t* out = image + static_cast<std::size_t>(info.biHeight - 1 - static_cast<std::int32_t>(r)) * width;
        UnpackRow(in + static_cast<std::size_t>(r - startScan) * stride, out, width, streaming);
    }
    if (streaming)
        hwy::FlushStream();  // streamed rows are visible to every reader from here on
    if (rows > 0)
        bitmap.Changed();
    return static_cast<int>(rows);
}

std::uint32_t* RowsForRecompute(TBitmap& bitmap, std::uint32_t startScan, std::uint32_t scanLines)
{
    const std::int32_t height = bitmap.Height();
    const auto width = static_cast<std::size_t>(bitmap.Width());
    std::uint32_t* image = TBitmapPixels::RowsForOverwrite(
        bitmap, height - static_cast<std::int32_t>(startScan + scanLines), height - static_cast<std::int32_t>(startScan));
    return image + (static_cast<std::size_t>(height) - 1 - startScan) * width;
}

void EndRowsRecompute(TBitmap& bitmap, std::uint32_t scanLines)
{
    if (scanLines > 0)
        bitmap.Changed();
}

void CopyPixelsDroppingFourthBytes(std::uint32_t* out, const std::uint32_t* in, std::size_t count)
{
    std::size_t i = VectorCodeRuns() ? HWY_DYNAMIC_DISPATCH(DropFourthBytesVector)(out, in, count) : 0;
    for (; i < count; ++i)
        out[i] = in[i] & 0x00FFFFFFu;
}

} // namespace trelvix
#endif // HWY_ONCE
