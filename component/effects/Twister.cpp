#include <algorithm>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"
#include "component/effects/Twister.h"

namespace trelvix {

namespace {

std::atomic<TTwisterCode> ChosenCode{TTwisterCode::Fastest};

// The destination pixels [Begin, End) that a stretched line wrote.
struct TWritten {
    std::int64_t Begin = 0;
    std::int64_t End = 0;
    bool Empty() const { return Begin >= End; }
};

// One line of the twist, stretched exactly as the canvas's stretching copy stretches it:
// picture pixels [0, s) of the line (of which the first `available` exist) onto the
// `length` destination pixels from `first` on, turned over when `mirrored`. Destination pixel
// j takes the source span [j*s/length, max((j+1)*s/length, j*s/length + 1)), counted from the
// far end when mirrored, and combines the existing pixels of it by AND; a pixel without any
// keeps its colour. Destination pixels outside [0, limit) are clipped. Destination pixel p is
// out[p * step]. `src` holds one more pixel after the first `available`, of any value.
TWritten StretchLine(const std::uint32_t* src, std::int64_t available, std::int64_t s,
                     std::int64_t first, std::int64_t length, bool mirrored, std::uint32_t* out,
                     std::int64_t step, std::int64_t limit)
{
    const std::int64_t jBegin = std::max<std::int64_t>(0, -first);
    const std::int64_t jEnd = std::min(length, limit - first);
    if (jBegin >= jEnd || available <= 0 || s <= 0)
        return {};
    // a = j*s div length, advanced step by step: by `whole`, plus one when the remainder
    // overflows. A span is max(whole, 1) or whole + 1 pixels long.
    // (Divisions cost as much as a few dozen pixels: 32-bit ones where the values allow, and
    // none for a line that starts inside the frame.)
    std::int64_t whole, part, a = 0, rest = 0;
    if (s <= INT32_MAX && length <= INT32_MAX) {
        const auto s32 = static_cast<std::uint32_t>(s), length32 = static_cast<std::uint32_t>(length);
        whole = s32 / length32;
        part = s32 % length32;
    } else {
        whole = s / length;
        part = s % length;
    }
    if (jBegin != 0) {
        a = jBegin * s / length;
        rest = jBegin * s % length;
    }

    if (available >= s) {
        // Every span lies within the picture: no clipping of spans.
        // Whether a span is one pixel longer follows no pattern the processor could
        // predict, so it is worked out without branches: masks instead of ifs.
        auto advance = [&]() -> std::int64_t {  // 1 when the span is one pixel longer
            rest += part;
            const std::int64_t over = rest >= length ? 1 : 0;
            rest -= length & -over;
            return over;
        };
        auto run = [&](auto mirror) {
            constexpr bool Mirrored = decltype(mirror)::value;
            std::uint32_t* o = out + (first + jBegin) * step;
            if (whole == 0) {
                // Enlarging: every span is one pixel, and a moves on by 0 or 1.
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    *o = src[Mirrored ? s - 1 - a : a];
                    a += advance();
                }
            } else if (whole == 1) {
                // Spans of one or two pixels.
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    const std::int64_t over = advance();
                    const std::uint32_t* in = src + (Mirrored ? s - a - 1 - over : a);
                    // in[1] is at most the spare pixel; it counts only for a two-pixel span.
                    *o = in[0] & (in[1] | static_cast<std::uint32_t>(over - 1));
                    a += 1 + over;
                }
            } else {
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    const std::int64_t over = advance();
                    const std::int64_t span = whole + over;
                    const std::uint32_t* in = src + (Mirrored ? s - a - span : a);
                    std::uint32_t v = in[0];
                    for (std::int64_t k = 1; k < whole; ++k)
                        v &= in[k];
                    // in[whole] is at most the spare pixel; it counts only for a longer span.
                    *o = v & (in[whole] | static_cast<std::uint32_t>(over - 1));
                    a += span;
                }
            }
        };
        if (mirrored)
            run(std::true_type{});
        else
            run(std::false_type{});
        return {first + jBegin, first + jEnd};
    }

    // The picture ends within the line: spans are cut at its edge, and a destination pixel
    // whose span lies wholly beyond it is left alone. Spans move monotonically, so the
    // written pixels form one run.
    TWritten written;
    bool any = false;
    for (std::int64_t j = jBegin; j < jEnd; ++j) {
        std::int64_t next = a + whole;
        rest += part;
        if (rest >= length) {
            rest -= length;
            ++next;
        }
        const std::int64_t b = std::max(next, a + 1);
        const std::int64_t from = mirrored ? s - b : a;
        const std::int64_t to = std::min(mirrored ? s - a : b, available);
        if (from < to) {
            std::uint32_t v = src[from];
            for (std::int64_t k = from + 1; k < to; ++k)
                v &= src[k];
            out[(first + j) * step] = v;
            if (!any)
                written.Begin = first + j;
            written.End = first + j + 1;
            any = true;
        }
        a = next;
    }
    return written;
}

using twister::TTwistedLine;

std::vector<TTwistedLine> TwistedLines(std::int64_t count, std::int64_t size, std::int32_t angle,
                                       std::int32_t step)
{
    std::vector<std::int64_t> lengths(static_cast<std::size_t>(count));
    ScaledDegreeSines(size, angle, step, lengths.size(), lengths.data());
    std::vector<TTwistedLine> lines(lengths.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].Length = lengths[i];
        lines[i].Start = (size - lengths[i]) / 2;
    }
    return lines;
}

// amUp, amDown: row i of the picture, columns 0 to CW - 2, squeezed onto row i of the frame.
void TwistRows(TDrawContext& c, std::int32_t angle)
{
    TBitmap& frame = c.Frame;
    const std::int64_t FW = frame.Width(), CW = c.ControlWidth;
    const std::int64_t rows = std::min<std::int64_t>({c.ControlHeight, frame.Height(), c.PictureHeight()});
    const std::int64_t s = CW - 1;
    if (rows <= 0 || FW <= 0 || s <= 0)
        return;
    const std::int64_t available = std::min<std::int64_t>(s, c.PictureWidth());
    const std::vector<TTwistedLine> lines = TwistedLines(rows, CW, angle, c.Delta);
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    std::vector<std::uint32_t> source(static_cast<std::size_t>(available + 1), ~0u);
    for (std::int64_t i = 0; i < rows; ++i) {
        const TTwistedLine& line = lines[static_cast<std::size_t>(i)];
        if (line.Length == 0)
            continue;
        std::copy_n(pictureBits + i * c.PictureWidth(), available, source.begin());
        StretchLine(source.data(), available, s, line.First(), line.Extent(), line.Length < 0,
                    frameBits + i * FW, 1, FW);
    }
}

// amLeft, amRight: column i of the picture, rows 0 to CH - 2, squeezed onto column i of the
// frame. Columns are far apart in memory, so they are handled in narrow blocks, always
// walking rows: the block's picture columns are gathered into contiguous lines, stretched
// into a copy of the block's frame rows, and those rows are put back. Every frame pixel gets
// the value that the column's own stretching copy would give it. Where the processor has
// AVX-512 and every span lies inside the picture, TwistColumnsAvx512 draws the same pixels
// faster; this code draws everything else.
void TwistColumns(TDrawContext& c, std::int32_t angle)
{
    TBitmap& frame = c.Frame;
    const std::int64_t FH = frame.Height(), CH = c.ControlHeight;
    const std::int64_t columns = std::min<std::int64_t>({c.ControlWidth, frame.Width(), c.PictureWidth()});
    const std::int64_t s = CH - 1;
    if (columns <= 0 || FH <= 0 || s <= 0)
        return;
    const std::int64_t available = std::min<std::int64_t>(s, c.PictureHeight());
    const std::vector<TTwistedLine> lines = TwistedLines(columns, CH, angle, c.Delta);
    const std::int64_t FW = frame.Width(), BW = c.PictureWidth();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    // The vector code takes lines whose spans all lie inside the picture. A frame of one
    // colour that it covers from side to side it writes whole, background and all, so the
    // colour need not be written out first.
    if (available == s && ChosenCode.load(std::memory_order_relaxed) == TTwisterCode::Fastest &&
        twister::Avx512Takes(s)) {
        const TBitmap::TPixelsToDraw pixels =
            columns == FW ? frame.PixelsToDraw() : TBitmap::TPixelsToDraw{frame.Bits(), std::nullopt};
        twister::TwistColumnsAvx512({pixels.Bits, FW, FH, pictureBits, BW, columns, s, lines.data(), pixels.Background});
        return;
    }
    std::uint32_t* frameBits = frame.Bits();

    constexpr std::int64_t Block = 32;
    const std::int64_t pitch = available + 1;  // a gathered line and its spare pixel
    // Working memory kept from paint to paint (per thread, as every paint runs on one): at
    // full-screen sizes it is larger than the allocator hands out without new pages.
    thread_local std::vector<std::uint32_t> gathered, rows;
    gathered.assign(static_cast<std::size_t>(Block * pitch), ~0u);
    if (rows.size() < static_cast<std::size_t>(Block * FH))
        rows.resize(static_cast<std::size_t>(Block * FH));
    // The block walks down rows a page or more apart, which the processor does not fetch
    // ahead by itself: the rows a little further down are asked for in advance. Prefetching
    // changes no pixel.
    constexpr std::int64_t Ahead = 24;
    auto prefetchRow = [](const std::uint32_t* row, std::int64_t n, int write) {
        for (std::int64_t x = 0; x < n; x += 16)
            write ? __builtin_prefetch(row + x, 1) : __builtin_prefetch(row + x, 0);
        write ? __builtin_prefetch(row + n - 1, 1) : __builtin_prefetch(row + n - 1, 0);
    };
    for (std::int64_t i0 = 0; i0 < columns; i0 += Block) {
        const std::int64_t n = std::min(Block, columns - i0);
        // The frame rows that the block's lines reach.
        std::int64_t top = FH, bottom = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const TTwistedLine& line = lines[static_cast<std::size_t>(i0 + k)];
            if (line.Length != 0) {
                top = std::min(top, std::max<std::int64_t>(line.First(), 0));
                bottom = std::max(bottom, std::min(line.First() + line.Extent(), FH));
            }
        }
        if (top >= bottom)
            continue;
        // A few rows at a time, so that each gathered line is written a cache line at once.
        constexpr std::int64_t Rows = 16;
        for (std::int64_t y0 = 0; y0 < available; y0 += Rows) {
            const std::int64_t y1 = std::min(y0 + Rows, available);
            for (std::int64_t y = y0 + Ahead; y < std::min(y1 + Ahead, available); ++y)
                prefetchRow(pictureBits + y * BW + i0, n, 0);
            for (std::int64_t k = 0; k < n; ++k) {
                const std::uint32_t* in = pictureBits + y0 * BW + i0 + k;
                std::uint32_t* out = gathered.data() + k * pitch;
                for (std::int64_t y = y0; y < y1; ++y, in += BW)
                    out[y] = *in;
            }
        }
        for (std::int64_t y = top; y < bottom; ++y) {
            if (y + Ahead < bottom)
                prefetchRow(frameBits + (y + Ahead) * FW + i0, n, 1);
            std::copy_n(frameBits + y * FW + i0, n, rows.begin() + y * Block);
        }
        for (std::int64_t k = 0; k < n; ++k) {
            const TTwistedLine& line = lines[static_cast<std::size_t>(i0 + k)];
            if (line.Length != 0)
                StretchLine(gathered.data() + k * pitch, available, s, line.First(), line.Extent(),
                            line.Length < 0, rows.data() + k, Block, FH);
        }
        for (std::int64_t y = top; y < bottom; ++y)
            std::copy_n(rows.begin() + y * Block, n, frameBits + y * FW + i0);
    }
}

} // namespace

TTwisterCode SetTwisterCode(TTwisterCode code)
{
    return ChosenCode.exchange(code);
}

bool TwisterHasVectorCode()
{
    return twister::Avx512Takes(1);
}

// The picture as a ribbon twisted about the control's middle line. Every column (amLeft,
// amRight) or row (amUp, amDown) is squeezed towards the middle by the sine of its own angle,
// which starts at Progress degrees and grows by Delta per line: column i takes picture rect
// (i, 0, i + 1, CH - 1) to frame rect (i, t, i + 1, t + c), row i takes (0, i, CW - 1, i + 1)
// to (t, i, t + c, i + 1); a negative c turns the line over, c = 0 leaves it empty. Reverse
// plays no part. Ends at 359 degrees with the ribbon still twisted.
void DrawTwister(TDrawContext& c)
{
    FinishIfEnded(c, EndOfTurn(LayoutOf(c)));  // at 359 degrees
    if (c.Modifier == amLeft || c.Modifier == amRight)
        TwistColumns(c, c.Progress);
    else
        TwistRows(c, c.Progress);
    c.Frame.Changed();
}

} // namespace trelvix
