#include "platform/graphics/Dib.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/CpuFeatures.h"

namespace trelvix {
namespace {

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

#if defined(__x86_64__) || defined(__i386__)
// With SSSE3 (any x86-64 processor of the last fifteen years, checked at run time) one byte
// shuffle converts four pixels. Each step reads or writes 16 bytes for 12 of pixel data, so
// it stops while at least six pixels remain and leaves the rest to the plain loop.
const bool HasShuffle = CpuFeatures().Ssse3;

// Four pixels as twelve bytes, in the low bytes of the result.
__attribute__((target("ssse3"))) inline __m128i PackFour(const std::uint32_t* in)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), order);
}

// Twelve bytes, the low ones of `v`, as four pixels. A streaming store (to a 16-byte aligned
// `out`) goes to memory without reading the destination's cache line first.
template <bool Streaming>
__attribute__((target("ssse3"))) inline void UnpackFour(std::uint32_t* out, __m128i v)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    if constexpr (Streaming)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, order));
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, order));
}

__attribute__((target("ssse3"))) std::int32_t PackRowShuffled(const std::uint32_t* in, std::uint8_t* out,
                                                                std::int32_t width)
{
    auto load = [in](std::int32_t c) { return PackFour(in + c); };
    std::int32_t c = 0;
    // Sixteen pixels make three whole 16-byte stores.
    for (; c + 16 <= width; c += 16) {
        const __m128i a = load(c), b = load(c + 4), d = load(c + 8), e = load(c + 12);
        auto* o = reinterpret_cast<__m128i*>(out + 3 * c);
        _mm_storeu_si128(o, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(d, 8)));
        _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(d, 8), _mm_slli_si128(e, 4)));
    }
    for (; c + 6 <= width; c += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * c), load(c));
    return c;
}

template <bool Streaming>
__attribute__((target("ssse3"))) std::int32_t UnpackRowShuffled(const std::uint8_t* in, std::uint32_t* out,
                                                                  std::int32_t width)
{
    auto store = [out](std::int32_t c, __m128i v) { UnpackFour<Streaming>(out + c, v); };
    std::int32_t c = 0;
    // Three whole 16-byte loads hold sixteen pixels.
    for (; c + 16 <= width; c += 16) {
        const auto* i = reinterpret_cast<const __m128i*>(in + 3 * c);
        const __m128i a = _mm_loadu_si128(i), b = _mm_loadu_si128(i + 1), d = _mm_loadu_si128(i + 2);
        store(c, a);
        store(c + 4, _mm_alignr_epi8(b, a, 12));
        store(c + 8, _mm_alignr_epi8(d, b, 8));
        store(c + 12, _mm_srli_si128(d, 4));
    }
    for (; c + 6 <= width; c += 4)
        store(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * c)));
    return c;
}
#endif

// One image row of 0x00RRGGBB pixels to blue, green, red bytes, four pixels to three words.
void PackRow(const std::uint32_t* in, std::uint8_t* out, std::int32_t width)
{
    std::int32_t c = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HasShuffle) {
        c = PackRowShuffled(in, out, width);
        in += c;
        out += 3 * c;
    }
#endif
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
#if defined(__x86_64__) || defined(__i386__)
    if (HasShuffle) {
        if (streaming) {
            // Up to three pixels by the plain loop below, then 16-byte aligned stores.
            const auto head = static_cast<std::int32_t>(((16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16) / 4);
            if (head < width && reinterpret_cast<std::uintptr_t>(out) % 4 == 0) {
                UnpackRow(in, out, head, false);
                c = head + UnpackRowShuffled<true>(in + 3 * head, out + head, width - head);
            }
        } else {
            c = UnpackRowShuffled<false>(in, out, width);
        }
        in += 3 * c;
        out += c;
    }
#endif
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
#if defined(__x86_64__) || defined(__i386__)
    if (streaming)
        _mm_sfence();  // streamed rows are visible to every reader from here on
#endif
    if (rows > 0)
        bitmap.Changed();
    return static_cast<int>(rows);
}

} // namespace trelvix
