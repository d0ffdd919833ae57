// The canvas's line stretch: columns (or rows) one pixel wide, each a stretching copy of its
// own, drawn together. The portable code is here; where the processor has vector code,
// LineStretchVector.cpp draws the common case of columns faster.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/LineStretch.h"
#include "platform/graphics/Portability.h"
#include "platform/graphics/VectorCode.h"

namespace trelvix {
namespace {

using stretch::Ordered;
using stretch::SourceOf;
using stretch::SourceRange;
using stretch::TLine;
using stretch::TLinesWithin;
using stretch::TSourceRange;
using stretch::LinesWithin;

// One line, stretched as the canvas's stretching copy stretches an axis (TSpanWalk), its
// spans combined by AND. Of the line's source pixels only [lo, hi) exist: source pixel lo + k
// is src[k * srcStep], and src[(hi - lo) * srcStep] one more pixel of any value. A destination
// pixel whose span holds no existing pixel keeps its colour; destination pixels outside
// [0, limit) are clipped. Destination pixel p is out[p * step].
void StretchLine(const std::uint32_t* src, std::int64_t srcStep, std::int64_t lo, std::int64_t hi, const TLine& line,
                 std::uint32_t* out, std::int64_t step, std::int64_t limit)
{
    const std::int64_t s = line.S, length = line.Length, first = line.First;
    const std::int64_t jBegin = std::max<std::int64_t>(0, -first);
    const std::int64_t jEnd = std::min(length, limit - first);
    if (jBegin >= jEnd || s <= 0 || lo >= hi)
        return;
    TSpanWalk walk(static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(length),
                   static_cast<std::uint64_t>(jBegin));
    const auto whole = static_cast<std::int64_t>(walk.Whole);
    std::uint32_t* o = out + (first + jBegin) * step;

    if (lo <= line.S0 && line.S0 + s <= hi) {
        // Every span lies within the existing pixels: no clipping of spans. Whether a span is
        // one pixel longer follows no pattern the processor could predict, so it is worked
        // out without branches: masks instead of ifs.
        const std::uint32_t* in0 = src + (line.S0 - lo) * srcStep;
        auto run = [&](auto mirror) {
            constexpr bool Mirrored = decltype(mirror)::value;
            if (whole == 0) {
                // Enlarging: every span is one pixel.
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    const auto a = static_cast<std::int64_t>(walk.A);
                    *o = in0[(Mirrored ? s - 1 - a : a) * srcStep];
                    walk.Step();
                }
            } else if (whole == 1) {
                // Spans of one or two pixels.
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    const auto a = static_cast<std::int64_t>(walk.A);
                    const auto over = static_cast<std::int64_t>(walk.Step());
                    const std::uint32_t* in = in0 + (Mirrored ? s - a - 1 - over : a) * srcStep;
                    // in[srcStep] is at most the spare pixel; it counts only for a two-pixel span.
                    *o = in[0] & (in[srcStep] | static_cast<std::uint32_t>(over - 1));
                }
            } else {
                for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
                    const auto a = static_cast<std::int64_t>(walk.A);
                    const auto over = static_cast<std::int64_t>(walk.Step());
                    const std::int64_t span = whole + over;
                    const std::uint32_t* in = in0 + (Mirrored ? s - a - span : a) * srcStep;
                    std::uint32_t v = in[0];
                    for (std::int64_t k = 1; k < whole; ++k)
                        v &= in[k * srcStep];
                    // in[whole * srcStep] is at most the spare pixel; it counts only for a longer span.
                    *o = v & (in[whole * srcStep] | static_cast<std::uint32_t>(over - 1));
                }
            }
        };
        if (line.Mirrored)
            run(std::true_type{});
        else
            run(std::false_type{});
        return;
    }

    // The existing pixels end within the line: spans are cut at their edges, and a
    // destination pixel whose span lies wholly beyond them is left alone.
    for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
        const auto a = static_cast<std::int64_t>(walk.A);
        walk.Step();
        const std::int64_t b = std::max(static_cast<std::int64_t>(walk.A), a + 1);
        const std::int64_t from = std::max(line.Mirrored ? line.S0 + s - b : line.S0 + a, lo);
        const std::int64_t to = std::min(line.Mirrored ? line.S0 + s - a : line.S0 + b, hi);
        if (from < to) {
            std::uint32_t v = src[(from - lo) * srcStep];
            for (std::int64_t k = from + 1; k < to; ++k)
                v &= src[(k - lo) * srcStep];
            *o = v;
        }
    }
}

// Rows: each line is a row of both bitmaps, walked along memory.
void StretchRowsPortable(TBitmap& frame, const TBitmap& picture, std::int64_t y0, const std::vector<TLine>& lines)
{
    const std::int64_t FW = frame.Width(), BW = picture.Width();
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = picture.Bits();
    std::vector<std::uint32_t> source;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TSourceRange r = SourceRange(lines[k], BW);
        if (r.Lo >= r.Hi)
            continue;
        const std::int64_t y = y0 + static_cast<std::int64_t>(k);
        source.resize(static_cast<std::size_t>(r.Hi - r.Lo + 1));
        std::copy(pictureBits + y * BW + r.Lo, pictureBits + y * BW + r.Hi, source.begin());
        source.back() = ~0u;  // the spare pixel
        StretchLine(source.data(), 1, r.Lo, r.Hi, lines[k], frameBits + y * FW, 1, FW);
    }
}

// Columns: each is walked down by itself where the picture has a row to spare below every
// line's source; otherwise, as a column's pixels lie far apart in memory, they are handled
// in narrow blocks, always walking rows: the block's source columns are gathered into
// contiguous lines, stretched into a copy of the block's frame rows, and those rows are put
// back. Every frame pixel gets the value that the column's own stretching copy would give it.
void StretchColumnsPortable(TBitmap& frame, const TBitmap& picture, std::int64_t x0, const std::vector<TLine>& lines)
{
    const std::int64_t FW = frame.Width(), FH = frame.Height();
    const std::int64_t BW = picture.Width(), BH = picture.Height();
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = picture.Bits();
    const auto columns = static_cast<std::int64_t>(lines.size());
    // Lines that read only picture rows with a row below them (the spare pixel of StretchLine)
    // are walked straight down the picture's and the frame's columns, with nothing gathered
    // or put back: neighbouring columns share cache lines, so a column walk finds the rows
    // that the one before it fetched, and a short frame and picture stay in the cache whole.
    // (With the twisted ribbon at 446 x 75 this took about a quarter less time than the
    // blocks below; at 1920 x 1080 as long.)
    const bool spare = std::all_of(lines.begin(), lines.end(), [BH](const TLine& line) {
        const TSourceRange r = SourceRange(line, BH);
        return r.Lo >= r.Hi || r.Hi < BH;
    });
    if (spare) {
        for (std::int64_t k = 0; k < columns; ++k) {
            const TLine& line = lines[static_cast<std::size_t>(k)];
            const TSourceRange r = SourceRange(line, BH);
            if (r.Lo < r.Hi)
                StretchLine(pictureBits + r.Lo * BW + x0 + k, BW, r.Lo, r.Hi, line, frameBits + x0 + k, FW, FH);
        }
        return;
    }
    constexpr std::int64_t Block = 32;
    // Working memory kept from paint to paint (per thread, as every paint runs on one): at
    // full-screen sizes it is larger than the allocator hands out without new pages.
    thread_local std::vector<std::uint32_t> gathered, rows;
    if (rows.size() < static_cast<std::size_t>(Block * FH))
        rows.resize(static_cast<std::size_t>(Block * FH));
    // The block walks down rows a page or more apart, which the processor does not fetch
    // ahead by itself: the rows a little further down are asked for in advance. Prefetching
    // changes no pixel.
    constexpr std::int64_t Ahead = 24;
    auto prefetchRow = [](const std::uint32_t* row, std::int64_t n, int write) {
        for (std::int64_t x = 0; x < n; x += 16)
            write ? PrefetchForWrite(row + x) : PrefetchForRead(row + x);
        write ? PrefetchForWrite(row + n - 1) : PrefetchForRead(row + n - 1);
    };
    for (std::int64_t i0 = 0; i0 < columns; i0 += Block) {
        const std::int64_t n = std::min(Block, columns - i0);
        const std::int64_t x = x0 + i0;
        // The frame rows that the block's lines reach, and the source rows they read.
        std::int64_t top = FH, bottom = 0, lo = BH, hi = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const TLine& line = lines[static_cast<std::size_t>(i0 + k)];
            const TSourceRange r = SourceRange(line, BH);
            if (r.Lo < r.Hi) {
                top = std::min(top, std::max<std::int64_t>(line.First, 0));
                bottom = std::max(bottom, std::min(line.First + line.Length, FH));
                lo = std::min(lo, r.Lo);
                hi = std::max(hi, r.Hi);
            }
        }
        if (top >= bottom)
            continue;
        const std::int64_t pitch = hi - lo + 1;  // a gathered line and its spare pixel
        gathered.assign(static_cast<std::size_t>(Block * pitch), ~0u);
        // A few rows at a time, so that each gathered line is written a cache line at once.
        constexpr std::int64_t Rows = 16;
        for (std::int64_t y0 = lo; y0 < hi; y0 += Rows) {
            const std::int64_t y1 = std::min(y0 + Rows, hi);
            for (std::int64_t y = y0 + Ahead; y < std::min(y1 + Ahead, hi); ++y)
                prefetchRow(pictureBits + y * BW + x, n, 0);
            for (std::int64_t k = 0; k < n; ++k) {
                const std::uint32_t* in = pictureBits + y0 * BW + x + k;
                std::uint32_t* out = gathered.data() + k * pitch + (y0 - lo);
                for (std::int64_t y = y0; y < y1; ++y, in += BW)
                    *out++ = *in;
            }
        }
        for (std::int64_t y = top; y < bottom; ++y) {
            if (y + Ahead < bottom)
                prefetchRow(frameBits + (y + Ahead) * FW + x, n, 1);
            std::copy_n(frameBits + y * FW + x, n, rows.begin() + y * Block);
        }
        for (std::int64_t k = 0; k < n; ++k)
            StretchLine(gathered.data() + k * pitch, 1, lo, hi, lines[static_cast<std::size_t>(i0 + k)],
                        rows.data() + k, Block, FH);
        for (std::int64_t y = top; y < bottom; ++y)
            std::copy_n(rows.begin() + y * Block, n, frameBits + y * FW + x);
    }
}

std::vector<TLine> Ordered(std::span<const TLineCopy> lines)
{
    std::vector<TLine> ordered;
    ordered.reserve(lines.size());
    for (const TLineCopy& line : lines)
        ordered.push_back(Ordered(line));
    return ordered;
}

// Draws the lines (columns x0 on) with the vector code where it takes them: every line reads
// the same source span, inside the picture. A frame of one colour that the lines cover from
// side to side it writes whole, background and all, so the colour need not be written out
// first.
bool StretchColumnsVector(TBitmap& frame, const TBitmap& picture, std::int64_t x0, std::span<const TLineCopy> lines)
{
    if (!VectorCodeRuns())
        return false;
    // Whether the lines' source edges differ, and their longest destination (extents lie below
    // 2^32, so 32-bit differences give them exactly), without branches: the loop vectorises.
    const TLineCopy& front = lines.front();
    std::uint32_t differ = 0, extent = 0;
    for (const TLineCopy& line : lines) {
        differ |= static_cast<std::uint32_t>((line.Src1 ^ front.Src1) | (line.Src2 ^ front.Src2));
        extent = std::max(extent, static_cast<std::uint32_t>(std::max(line.Dst1, line.Dst2)) -
                                      static_cast<std::uint32_t>(std::min(line.Dst1, line.Dst2)));
    }
    const TLine span = Ordered(front);
    if (differ != 0 || span.S0 < 0 || span.S0 + span.S > picture.Height() || !stretch::VectorTakes(span.S, extent))
        return false;
    const auto columns = static_cast<std::int64_t>(lines.size());
    const std::optional<std::uint32_t> background =
        x0 == 0 && columns == frame.Width() ? frame.UniformColor() : std::nullopt;
    std::uint32_t* frameBits = background ? TBitmapPixels::BitsForOverwrite(frame) : frame.Bits();
    const stretch::TColumnStretch stretch{frameBits + x0, frame.Width(), frame.Height(),
                                          picture.Bits() + span.S0 * picture.Width() + x0, picture.Width(),
                                          columns, span.S, lines.data(), front.Src2 < front.Src1, background};
    // A short frame a row at a time, a taller one (or one of fewer columns than a vector
    // holds) by columns.
    if (!stretch::RowsTake(frame.Height(), span.S, extent) || !stretch::StretchColumnsByRowsVector(stretch))
        stretch::StretchColumnsVector(stretch);
    return true;
}

} // namespace

bool LineStretchHasVectorCode()
{
    return VectorCodeRuns();
}

void TCanvas::StretchColumns(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& all)
{
    const std::span<const TLineCopy> lines(all);
    TBitmap snapshot;
    const TBitmap& picture = SourceOf(source, FBitmap, snapshot);
    const TLinesWithin within = LinesWithin(first, lines, std::min(FBitmap.Width(), picture.Width()));
    if (!within.Empty() && FBitmap.Height() > 0) {
        const std::span<const TLineCopy> drawn = lines.subspan(within.Begin, within.End - within.Begin);
        const std::int64_t x0 = first + static_cast<std::int64_t>(within.Begin);
        if (!StretchColumnsVector(FBitmap, picture, x0, drawn))
            StretchColumnsPortable(FBitmap, picture, x0, Ordered(drawn));
    }
    FBitmap.Changed();
}

void TCanvas::StretchRows(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& all)
{
    const std::span<const TLineCopy> lines(all);
    TBitmap snapshot;
    const TBitmap& picture = SourceOf(source, FBitmap, snapshot);
    const TLinesWithin within = LinesWithin(first, lines, std::min(FBitmap.Height(), picture.Height()));
    if (!within.Empty() && FBitmap.Width() > 0)
        StretchRowsPortable(FBitmap, picture, first + static_cast<std::int64_t>(within.Begin),
                            Ordered(lines.subspan(within.Begin, within.End - within.Begin)));
    FBitmap.Changed();
}

} // namespace trelvix
